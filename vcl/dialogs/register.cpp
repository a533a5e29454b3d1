// The classes of the dialogs unit in the registry, in the order descriptions write their
// properties; the designer's Left and Top of these window-less components come last.
#include "vcl/dialogs.h"
#include "vcl/dialogs/register_file.h"

namespace vcl {

void RegisterPickDialogs();  // register_pick.cpp

void RegisterDialogsUnit() {
  RegisterPickDialogs();
  RegisterFileDialog<TOpenDialog>();
  RegisterFileDialog<TSaveDialog>();
}

}  // namespace vcl
