#pragma once
// The main form of the page browser: a toolbar, and a TOutBox with one content panel per page.
#include <string>
#include <vector>

#include "outllook/outllook.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

class TPagesForm : public vcl::TForm {
  VCL_CLASS(TPagesForm)
 public:
  // Filled by name from PagesForm.dfm.
  vcl::TPanel* Toolbar = nullptr;
  vcl::TButton* ArrangeButton = nullptr;
  vcl::TLabel* StatusLabel = nullptr;
  TOutBox* Box = nullptr;

  // Bound by name from PagesForm.dfm.
  void FormCreate(vcl::TObject* Sender);
  void ArrangeButtonClick(vcl::TObject* Sender);
  void BoxChangePage(vcl::TObject* Sender, int Page);

  explicit TPagesForm(vcl::TComponent* AOwner);

  // The pictures to show: files from a folder, or drawn when none are given.
  static std::vector<std::string> PictureFiles;

 private:
  std::vector<vcl::TPanel*> FContent;  // FContent[i] shows page i + 1
};
