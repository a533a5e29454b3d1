// The save picture dialog.
#include "vcl/extdlgs.h"

namespace vcl {

TSavePictureDialog::TSavePictureDialog(TComponent* AOwner) : TSaveDialog(AOwner) { SetFilter(GraphicFilter()); }

}  // namespace vcl
