#pragma once
// dfmconv --check --classes: loading a description into the registered classes.
#include <string>

#include "vcl/streaming/dfm.h"

namespace dfmconv {

// Loads the description as the loader would; throws what the loader would refuse. A root
// class that is not registered (a program's own form class) is stood in for by TForm,
// without the fields and handlers only that class has; the returned note then says so.
std::string loadIntoClasses(vcl::dfm::Object description);

}  // namespace dfmconv
