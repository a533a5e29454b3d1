#pragma once
// The toolkit's own file dialog for pictures: the file dialog with a preview of the picture
// selected, and its size, beside the list.
#include "vcl/dialogs/filedialogform.h"
#include "vcl/extctrls.h"

namespace vcl {

class TPictureDialogForm : public TFileDialogForm {
  VCL_CLASS(TPictureDialogForm)
 public:
  // Files larger than this are not previewed.
  static constexpr std::uintmax_t kMaxPreviewBytes = 32u << 20;
  TPictureDialogForm(TComponent* AOwner, const backend::FileChooserRequest& request, TOpenOptions options);
  TImage* Preview() const { return FImage; }
  TLabel* PreviewSize() const { return FSize; }

 protected:
  void SelectionChanged() override;

 private:
  TPanel* FFrame = nullptr;
  TImage* FImage = nullptr;
  TLabel* FSize = nullptr;
};

}  // namespace vcl
