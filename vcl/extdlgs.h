#pragma once
// Picture dialogs: the file dialogs with the picture formats the toolkit reads as their filter.
//   TOpenPictureDialog  choosing a picture to open   (extdlgs/openpicturedialog.cpp)
//   TSavePictureDialog  choosing where to save one    (extdlgs/savepicturedialog.cpp)
#include <string>

#include "vcl/dialogs.h"

namespace vcl {

// The filter of every picture format the toolkit reads, all of them first:
// "All (*.png;*.jpg;...)|*.png;*.jpg;...|PNG image (*.png)|*.png|...".
const std::string& GraphicFilter();

class TOpenPictureDialog : public TOpenDialog {
  VCL_CLASS(TOpenPictureDialog)
 public:
  explicit TOpenPictureDialog(TComponent* AOwner);

 protected:
  // The toolkit's own dialog with a preview of the picture selected.
  TFileDialogForm* CreateFileDialogForm(const backend::FileChooserRequest& rq) override;
};

class TSavePictureDialog : public TSaveDialog {
  VCL_CLASS(TSavePictureDialog)
 public:
  explicit TSavePictureDialog(TComponent* AOwner);

 protected:
  TFileDialogForm* CreateFileDialogForm(const backend::FileChooserRequest& rq) override;
};

}  // namespace vcl
