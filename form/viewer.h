#pragma once
// The program's window: every form file named is a page of a TOutBox, its picture in the page
// area, a thumbnail of each in the strip. Only the current form is opened at once; the
// thumbnails are made in idle time, one form at a time, in page order, so that the first
// form shows as soon as it is read, however many files there are.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "form/ancestry.h"
#include "form/inputs.h"
#include "outllook/outllook.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

class TFormViewer : public vcl::TForm {
  VCL_CLASS(TFormViewer)
 public:
  static constexpr int kThumbWidth = 120;
  static constexpr int kThumbHeight = 90;

  explicit TFormViewer(vcl::TComponent* AOwner);
  ~TFormViewer() override;

  // Shows the inputs, the first one at once; ancestry stays the caller's. problems are the
  // arguments left out, the last of them named in the status line.
  void Open(std::vector<formview::Input> inputs, formview::Ancestry* ancestry, std::vector<std::string> problems);

  int Page() const { return FPage; }
  int PageCount() const { return static_cast<int>(FInputs.size()); }
  int ThumbnailsDone() const { return FThumbsDone; }
  const std::string& StatusText() const { return FStatus; }
  void GoToPage(int page);

  vcl::TPanel* StatusBar = nullptr;
  vcl::TLabel* StatusLabel = nullptr;
  TOutBox* OutBox = nullptr;
  vcl::TImage* PageImage = nullptr;

 private:
  struct PageState {
    bool thumbnail = false;  // made (or failed)
    bool refused = false;
    std::string why;         // refused: the reason
    int real = 0, placeholders = 0, unknown = 0;
  };
  // Opens and paints the page's form; null after recording why it was refused.
  std::shared_ptr<gfx::Bitmap> RenderPage(int page);
  void MakeThumbnail(int page, const gfx::Bitmap* picture);
  void ChangePage(vcl::TObject* Sender, int page);
  void KeyDownHandler(vcl::TObject* Sender, std::uint16_t& Key, vcl::TShiftState Shift);
  void AppIdle(vcl::TObject* Sender, bool& Done);
  void UpdateStatus();

  std::vector<formview::Input> FInputs;
  std::vector<PageState> FStates;
  std::vector<vcl::TImage*> FThumbs;
  std::vector<std::string> FProblems;
  formview::Ancestry* FAncestry = nullptr;
  int FPage = 0;
  int FNextThumb = 1;
  int FThumbsDone = 0;
  bool FShowing = false;
  std::string FStatus;
};
