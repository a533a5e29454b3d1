#pragma once
// The demo's main form: a page browser below a toolbar, two content panels in its page area.
// Everything the form shows is built from its description, the resource "TFORM1".
#include "outllook/outllook.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

class TForm1 : public vcl::TForm {
  VCL_CLASS(TForm1)
 public:
  // Filled by name as the description creates each control.
  TOutBox* OutBox1 = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TPanel* Panel3 = nullptr;
  vcl::TPanel* Panel4 = nullptr;
  vcl::TImage* Image2 = nullptr;
  vcl::TImage* Image1 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  vcl::TSpeedButton* SpeedButton1 = nullptr;
  vcl::TSpeedButton* SpeedButton2 = nullptr;
  vcl::TSpeedButton* SpeedButton3 = nullptr;
  vcl::TBitBtn* BitBtn1 = nullptr;
  vcl::TBitBtn* BitBtn2 = nullptr;

  // Handlers, bound by name from the description.
  void FormCreate(vcl::TObject* Sender);
  void OutBox1ChangePage(vcl::TObject* Sender, int Pagina);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void FormResize(vcl::TObject* Sender);
  void OutBox1Resize(vcl::TObject* Sender, int larg1, int largh2);
  void SpeedButton3Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

  // Builds the form from the resource "TFORM1".
  explicit TForm1(vcl::TComponent* AOwner);
};

// The program's one main form; start-up stores it here.
extern TForm1* Form1;

// Puts TForm1, its fields and its handlers into the class registry (done by the constructor).
void RegisterTForm1();
