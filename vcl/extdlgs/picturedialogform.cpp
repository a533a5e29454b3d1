// The picture dialog's own form: a sunken frame right of the list showing the selected
// picture scaled to fit, its width and height below it.
#include "vcl/extdlgs/picturedialogform.h"

#include <filesystem>
#include <system_error>

#include "vcl/extdlgs.h"

namespace vcl {

namespace {
constexpr int kPaneLeft = 500, kPaneWidth = 164;
}  // namespace

TPictureDialogForm::TPictureDialogForm(TComponent* AOwner, const backend::FileChooserRequest& request, TOpenOptions options)
    : TFileDialogForm(AOwner, request, options) {
  // The client area widens to 500 + 164 + 8 = 672 pixels, leaving a margin of 8 right of the pane;
  // the height stays as the base form set it.
  SetClientSize(kPaneLeft + kPaneWidth + 8, ClientHeight());
  FFrame = new TPanel(this);
  FFrame->SetName("PreviewFrame");
  FFrame->SetParent(this);
  FFrame->SetBounds(kPaneLeft, 38, kPaneWidth, kPaneWidth);
  FFrame->SetBevelOuter(bvLowered);
  FFrame->SetCaption("");
  FImage = new TImage(this);
  FImage->SetName("Preview");
  FImage->SetParent(FFrame);
  // Inset by 2 on each side to keep the picture off the frame's bevel: 160 x 160 inside 164 x 164.
  FImage->SetBounds(2, 2, kPaneWidth - 4, kPaneWidth - 4);
  FImage->SetStretch(true);
  FImage->SetProportional(true);
  FImage->SetCenter(true);
  FSize = new TLabel(this);
  FSize->SetName("PreviewSize");
  FSize->SetParent(this);
  FSize->SetLeft(kPaneLeft);
  FSize->SetTop(38 + kPaneWidth + 6);
  FSize->SetCaption("");
  // Virtual calls made in the base constructor do not reach this class, so the starting selection
  // is shown from here, once all three controls exist.
  SelectionChanged();
}

void TPictureDialogForm::SelectionChanged() {
  if (!FImage) return;  // still being made
  const std::string path = SelectedFile();
  std::error_code ec;
  // With ec given, a missing file or a folder sets the error instead of throwing.
  const std::uintmax_t bytes = path.empty() ? 0 : std::filesystem::file_size(path, ec);
  // The old picture and size are cleared before the checks, so an early return leaves an empty
  // preview, not the previous file's.
  FImage->Picture()->SetGraphic(nullptr);
  FSize->SetCaption("");
  // A file of exactly kMaxPreviewBytes (32 x 1048576 = 33554432) is still loaded.
  if (path.empty() || ec || bytes > kMaxPreviewBytes) return;
  try {
    FImage->Picture()->LoadFromFile(path);
    FSize->SetCaption(std::to_string(FImage->Picture()->Width()) + " x " + std::to_string(FImage->Picture()->Height()));
  } catch (const std::exception&) {
    // A file that fails to load is no error for the dialog: the preview is emptied and the label
    // says so, while the file stays selected.
    FImage->Picture()->SetGraphic(nullptr);
    FSize->SetCaption("(no picture)");
  }
}

TFileDialogForm* TOpenPictureDialog::CreateFileDialogForm(const backend::FileChooserRequest& rq) {
  return new TPictureDialogForm(Application, rq, Options());
}

TFileDialogForm* TSavePictureDialog::CreateFileDialogForm(const backend::FileChooserRequest& rq) {
  return new TPictureDialogForm(Application, rq, Options());
}

}  // namespace vcl
