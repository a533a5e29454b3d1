#pragma once
// What the command-line programs print: usage errors in one style, and standard output
// checked, so that a full disk or a closed pipe is an error and not a silent success.
#include <string_view>

namespace vcl::base {

// "PROGRAM: WHAT (see --help)" on standard error, the outside text in it escaped; returns 2,
// the exit status for a wrong command line.
int usageError(std::string_view program, std::string_view what);

// Writes text to standard output and flushes it: 0, or 1 after "PROGRAM: write error: REASON"
// on standard error.
int printToStdout(std::string_view program, std::string_view text);

// Flushes standard output at the end of a program: true, or false after the same message.
bool flushStdout(std::string_view program);

}  // namespace vcl::base
