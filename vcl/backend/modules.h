#pragma once
// Where the toolkit's modules (the window backend, the accessibility adaptor: lib/outbox/NAME
// in an installed tree) are looked for, and opening one. Linux only.
#include <string>
#include <vector>

namespace vcl::backend {

// The places of the module fileName, in the order they are tried: the folder that
// OUTBOX_BACKEND_DIR names, alone, when it is set; otherwise the folders of the program's own
// library path (where a program built against the installed package has that package's
// lib/outbox: its CMake files and outbox.pc add it at link time, from where they stand, so it
// follows the package wherever it was installed or moved), beside the program, lib/outbox
// beside the program's bin folder, and the lib/outbox folder of the prefix this build was
// configured for.
std::vector<std::string> ModuleCandidates(const char* fileName);

// Opens the first of the candidates that exports entry and returns that symbol (the module
// stays loaded to the end of the process); null when none does, with every place tried and
// what each said in *tried ("PATH: not found; PATH: ...").
void* OpenModule(const char* fileName, const char* entry, std::string* tried = nullptr);

}  // namespace vcl::backend
