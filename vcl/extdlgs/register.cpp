// The picture dialogs in the registry: the file dialogs' list, the picture filter as the
// Filter's default.
#include "vcl/dialogs/register_file.h"
#include "vcl/extdlgs.h"

namespace vcl {

void RegisterExtDlgsUnit() {
  RegisterFileDialog<TOpenPictureDialog>(GraphicFilter());
  RegisterFileDialog<TSavePictureDialog>(GraphicFilter());
}

}  // namespace vcl
