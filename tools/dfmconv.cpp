// dfmconv: converts form descriptions between the text and binary forms, or checks them.
// The input's form is told by its first bytes (text, "TPF0" binary, or binary behind a
// resource header). "-" stands for standard input or output.
#include <getopt.h>

#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dfmconv_classes.h"
#include "dfmconv_files.h"
#include "vcl/base/console.h"
#include "vcl/base/text.h"
#include "vcl/streaming/dfm.h"

#ifndef OUTBOX_VERSION_STRING
// Must be a string literal, because the --version text is built by joining it to the literals next
// to it.
#define OUTBOX_VERSION_STRING "unknown"
#endif

namespace {

namespace dfm = vcl::dfm;

const char kUsage[] =
    "usage: dfmconv --to-text [OPTION]... IN OUT\n"
    "       dfmconv --to-binary [--resource-header] [OPTION]... IN OUT\n"
    "       dfmconv --to-text|--to-binary [OPTION]... -o OUTDIR FILE...\n"
    "       dfmconv --check [--classes] FILE...\n"
    "Converts form descriptions between the text and the binary form, or checks them.\n"
    "The form of each input is told by its first bytes. IN, OUT and FILE may be '-' for\n"
    "standard input and output.\n"
    "\n"
    "  --to-text              write the text form\n"
    "  --to-binary            write the binary form\n"
    "  --check                read each FILE and say which form it is in\n"
    "  -o, --output-dir=DIR   convert every FILE into DIR, under its own name\n"
    "  --resource-header      with --to-binary: write the file form with a resource header\n"
    "  --escape-high-bytes    with --to-text: write string bytes of 128 and above as #n\n"
    "  --utf8-strings         text with a byte-order mark: non-ASCII strings as UTF8String\n"
    "                         instead of WString\n"
    "  --classes              with --check: also load into the registered classes\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the version and exit\n"
    "\n"
    "Exit status: 0 when every file went well, 1 when one failed, 2 for bad usage.\n";

enum class Mode { None, ToText, ToBinary, Check };

// Filled by parse. When outDir is empty and the mode converts, files holds exactly two names, IN
// then OUT; otherwise each entry is an input.
struct Options {
  Mode mode = Mode::None;
  bool resourceHeader = false, escapeHighBytes = false, utf8Strings = false, classes = false;
  std::string outDir;
  std::vector<std::string> files;
};

int usageError(const std::string& what) { return vcl::base::usageError("dfmconv", what); }

// Returns -1 when the options are good, else the exit status.
int parse(int argc, char** argv, Options& o) {
  // The numbers start at 256 so that an option with only a long form can't clash with the
  // character codes getopt_long also returns, such as 'o', 'h' and ':'.
  enum { kToText = 256, kToBinary, kCheck, kResource, kEscape, kUtf8, kClasses, kVersion };
  static const option kLong[] = {
      {"to-text", no_argument, nullptr, kToText},       {"to-binary", no_argument, nullptr, kToBinary},
      {"check", no_argument, nullptr, kCheck},          {"output-dir", required_argument, nullptr, 'o'},
      {"resource-header", no_argument, nullptr, kResource}, {"escape-high-bytes", no_argument, nullptr, kEscape},
      {"utf8-strings", no_argument, nullptr, kUtf8},    {"classes", no_argument, nullptr, kClasses},
      {"help", no_argument, nullptr, 'h'},              {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0}};
  // Silences getopt's own messages, so that bad options are reported through usageError alone.
  opterr = 0;
  optind = 1;
  // Repeating the same mode is accepted; a second, different one is refused and leaves the first
  // in place.
  const auto setMode = [&](Mode m) {
    if (o.mode != Mode::None && o.mode != m) return false;
    o.mode = m;
    return true;
  };
  // The leading ':' makes getopt_long return ':' for a missing value and '?' for an unknown
  // option, so the two get different messages.
  for (int c; (c = getopt_long(argc, argv, ":o:h", kLong, nullptr)) != -1;) {
    switch (c) {
      case kToText: if (!setMode(Mode::ToText)) return usageError("choose one of --to-text, --to-binary, --check"); break;
      case kToBinary: if (!setMode(Mode::ToBinary)) return usageError("choose one of --to-text, --to-binary, --check"); break;
      case kCheck: if (!setMode(Mode::Check)) return usageError("choose one of --to-text, --to-binary, --check"); break;
      // The last -o wins, and an empty DIR counts as no -o at all.
      case 'o': o.outDir = optarg; break;
      case kResource: o.resourceHeader = true; break;
      case kEscape: o.escapeHighBytes = true; break;
      case kUtf8: o.utf8Strings = true; break;
      case kClasses: o.classes = true; break;
      case 'h': return vcl::base::printToStdout("dfmconv", kUsage);
      case kVersion: return vcl::base::printToStdout("dfmconv", "dfmconv " OUTBOX_VERSION_STRING "\n");
      case ':': return usageError(std::string(argv[optind - 1]) + " needs a value");
      default: {
        const std::string arg = argv[optind - 1];
        // Cuts off an attached value: "--foo=3" is reported as "--foo".
        return usageError("unknown option " + arg.substr(0, arg.find('=')));
      }
    }
  }
  // What getopt_long left over are the file names, a lone "-" among them.
  o.files.assign(argv + optind, argv + argc);
  // The combinations are checked only after all options are read, so their order on the command
  // line doesn't matter. utf8Strings is tied to no mode, as run hands it to the reader in each.
  if (o.mode == Mode::None) return usageError("say what to do: --to-text, --to-binary or --check");
  if (o.resourceHeader && o.mode != Mode::ToBinary) return usageError("--resource-header goes with --to-binary");
  if (o.escapeHighBytes && o.mode != Mode::ToText) return usageError("--escape-high-bytes goes with --to-text");
  if (o.classes && o.mode != Mode::Check) return usageError("--classes goes with --check");
  if (o.mode == Mode::Check || !o.outDir.empty()) {
    if (o.mode == Mode::Check && !o.outDir.empty()) return usageError("--check writes no files: -o has no use");
    if (o.files.empty()) return usageError("no input files");
  } else if (o.files.size() != 2) {
    // main indexes files[0] and files[1] without looking at the size, and relies on this check.
    return usageError("give an input and an output (or -o OUTDIR and the inputs)");
  }
  return -1;
}

// Counts the object itself too: a form with two children, one of which has a child of its own,
// gives 4.
std::size_t countObjects(const dfm::Object& o) {
  std::size_t n = 1;
  for (const dfm::Object& c : o.children) n += countObjects(c);
  return n;
}

// "a/b.dfm" gives "b.dfm"; a path without a slash comes back whole.
std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Converts or checks one input; errors go to standard error, one line each.
bool run(const Options& o, const std::string& in, const std::string& out) {
  // Two layers of handlers: the inner one puts the input's path before a message from reading,
  // loading or converting, the outer one prints file errors as they are.
  try {
    const std::string data = dfmconv::readInput(in);
    // Only a view of data, which has to stay alive while the description is read.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    dfm::Form form = dfm::Form::Text;
    dfm::Object root;
    try {
      std::vector<std::string> warnings;
      // Warnings are printed once the read has succeeded, and don't make the file count as failed.
      root = dfm::readDescription(bytes, &form, {.utf8Strings = o.utf8Strings}, &warnings);
      for (const std::string& w : warnings)
        std::fprintf(stderr, "dfmconv: %s: warning: %s\n", vcl::base::escaped(in).c_str(), vcl::base::escaped(w).c_str());
      if (o.mode == Mode::Check) {
        std::string classes;
        // Takes the description by value, so root is still whole for countObjects. A class that
        // refuses it throws, and the file then fails the check.
        if (o.classes) classes = dfmconv::loadIntoClasses(root);
        std::printf("%s: well formed (%s), %zu objects%s\n", vcl::base::escaped(in).c_str(), dfm::formName(form), countObjects(root),
                    classes.c_str());
        return true;
      }
      if (o.mode == Mode::ToText) {
        // The whole text is built before writeOutput is called, so a description that can't be
        // read or converted leaves OUT untouched.
        dfmconv::writeOutput(out, dfm::writeText(root, {.escapeHighBytes = o.escapeHighBytes}));
      } else {
        std::vector<std::uint8_t> bin = dfm::writeBinary(root);
        if (o.resourceHeader) bin = dfm::withResourceHeader(bin, root.className);
        dfmconv::writeOutput(out, std::string_view(reinterpret_cast<const char*>(bin.data()), bin.size()));
      }
      return true;
    } catch (const dfmconv::FileError&) {
      // Has to come before the std::exception handler, which would also catch a FileError and
      // print the path a second time.
      throw;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "dfmconv: %s: %s\n", vcl::base::escaped(in).c_str(), vcl::base::escaped(e.what()).c_str());
      return false;
    }
  } catch (const std::exception& e) {   // the file functions name the path themselves
    std::fprintf(stderr, "dfmconv: %s\n", vcl::base::escaped(e.what()).c_str());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Any status from 0 up ends the program, so --help and --version stop here as well as bad usage.
  if (const int status = parse(argc, argv, o); status >= 0) return status;
  if (o.outDir.empty() && o.mode != Mode::Check)
    return run(o, o.files[0], o.files[1]) && vcl::base::flushStdout("dfmconv") ? 0 : 1;
  bool allWell = true;
  // Names already taken in OUTDIR: a/x.dfm and b/x.dfm would both become OUTDIR/x.dfm, so the
  // second is refused. A name stays taken even if its conversion fails.
  std::set<std::string> names;
  for (const std::string& in : o.files) {
    // Stays empty with --check, where run returns before using it.
    std::string out;
    if (!o.outDir.empty()) {
      if (in == "-") {
        std::fputs("dfmconv: -: standard input has no name to write under OUTDIR\n", stderr);
        allWell = false;
        continue;
      }
      if (!names.insert(baseName(in)).second) {
        std::fprintf(stderr, "dfmconv: %s: another input has the name %s in %s\n", vcl::base::escaped(in).c_str(),
                     vcl::base::quoted(baseName(in)).c_str(), vcl::base::escaped(o.outDir).c_str());
        allWell = false;
        continue;
      }
      out = o.outDir + "/" + baseName(in);
    }
    // run stands first so that it is called for every input; with allWell in front, the first
    // failure would skip the rest.
    allWell = run(o, in, out) && allWell;
  }
  // The flush comes first so that it happens even when a file has failed; a failed flush also
  // gives status 1.
  return vcl::base::flushStdout("dfmconv") && allWell ? 0 : 1;
}
