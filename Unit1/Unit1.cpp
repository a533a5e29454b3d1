#include "Unit1/Unit1.h"

#include "Unit1/resize_probe.h"

#include "vcl/streaming/loader.h"
#include "vcl/streaming/registry.h"

using namespace vcl;

// The description's resource object, referenced so that linking keeps it.
extern "C" void outbox_resource_TFORM1();

TForm1* Form1 = nullptr;
std::function<void(bool)> FormResizeObserver;

void RegisterTForm1() {
  RegisterClass<TForm1, TForm>()
      .Field("OutBox1", &TForm1::OutBox1)
      .Field("Panel1", &TForm1::Panel1)
      .Field("Panel3", &TForm1::Panel3)
      .Field("Panel4", &TForm1::Panel4)
      .Field("Image2", &TForm1::Image2)
      .Field("Image1", &TForm1::Image1)
      .Field("Label1", &TForm1::Label1)
      .Field("Label2", &TForm1::Label2)
      .Field("SpeedButton1", &TForm1::SpeedButton1)
      .Field("SpeedButton2", &TForm1::SpeedButton2)
      .Field("SpeedButton3", &TForm1::SpeedButton3)
      .Field("BitBtn1", &TForm1::BitBtn1)
      .Field("BitBtn2", &TForm1::BitBtn2)
      .Method("FormCreate", &TForm1::FormCreate)
      .Method("OutBox1ChangePage", &TForm1::OutBox1ChangePage)
      .Method("SpeedButton1Click", &TForm1::SpeedButton1Click)
      .Method("SpeedButton2Click", &TForm1::SpeedButton2Click)
      .Method("FormResize", &TForm1::FormResize)
      .Method("OutBox1Resize", &TForm1::OutBox1Resize)
      .Method("SpeedButton3Click", &TForm1::SpeedButton3Click)
      .Method("BitBtn1Click", &TForm1::BitBtn1Click)
      .Method("BitBtn2Click", &TForm1::BitBtn2Click);
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  static const bool registered = (RegisterOutBox(), RegisterTForm1(), true);
  (void)registered;
  outbox_resource_TFORM1();
  ReadComponentResource(this, "TFORM1");
}

void TForm1::FormCreate(TObject*) {
  Panel3->SetParent(OutBox1->PageBox());
  Panel4->SetParent(OutBox1->PageBox());
  Panel3->SetTop(10);
  Panel4->SetTop(10);
  Panel3->SetLeft(10);
  Panel4->SetLeft(10);
  OutBox1->SetPaginaAltezza(Image1->Height());
  OutBox1->SetPaginaLarghezza(Image1->Width());
  OutBox1->AddPage(Image1->Picture());
  OutBox1->AddPage(Image2->Picture());
}

// The content panel of page 1 is Panel3; every other number shows Panel4.
void TForm1::OutBox1ChangePage(TObject*, int Pagina) {
  if (Pagina == 1)
    Panel3->BringToFront();
  else
    Panel4->BringToFront();
}

void TForm1::SpeedButton1Click(TObject*) { OutBox1->SetDimensione_Sx(WrapAdd(OutBox1->Dimensione_Sx(), 10)); }

void TForm1::SpeedButton2Click(TObject*) { OutBox1->SetDimensione_Sx(WrapSub(OutBox1->Dimensione_Sx(), 10)); }

// Centres the content panels in the page area on each axis where they fit, and puts them at
// the scrolled origin on an axis where they do not.
void TForm1::FormResize(TObject*) {
  if (!Panel3 || !Panel4) {
    if (FormResizeObserver) FormResizeObserver(true);
    return;
  }
  // Pending repaints lay the component out; only then are the page area's sizes current.
  Application->ProcessMessages();
  TScrollBox* box = OutBox1->PageBox();

  const int cw = box->ClientWidth();
  if (cw > Panel3->Width()) {
    Panel3->SetLeft(static_cast<int>((static_cast<long long>(cw) - Panel3->Width()) / 2));
    Panel4->SetLeft(Panel3->Left());
  } else {
    Panel3->SetLeft(WrapSub(0, box->HorzScrollBar()->Position()));
    Panel4->SetLeft(WrapSub(0, box->HorzScrollBar()->Position()));
  }

  const int ch = box->ClientHeight();
  if (ch > Panel3->Height()) {
    Panel3->SetTop(static_cast<int>((static_cast<long long>(ch) - Panel3->Height()) / 2));
    Panel4->SetTop(Panel3->Top());
  } else {
    Panel3->SetTop(WrapSub(0, box->VertScrollBar()->Position()));
    Panel4->SetTop(WrapSub(0, box->VertScrollBar()->Position()));
  }
  if (FormResizeObserver) FormResizeObserver(false);
}

void TForm1::OutBox1Resize(TObject* Sender, int, int) { FormResize(Sender); }

void TForm1::SpeedButton3Click(TObject*) { OutBox1->AddPage(Image1->Picture()); }

// Strip on the left, then on top, then none, then on the left again.
void TForm1::BitBtn1Click(TObject*) {
  switch (OutBox1->Disposizione()) {
    case Verticale:
      OutBox1->SetDisposizione(Orizzontale);
      break;
    case Orizzontale:
      OutBox1->SetDisposizione(Nessuna);
      break;
    case Nessuna:
      OutBox1->SetDisposizione(Verticale);
      break;
    default:
      break;
  }
}

void TForm1::BitBtn2Click(TObject*) {
  const int page = OutBox1->CurrentPage();
  if (page > 0) OutBox1->RemovePage(page);
}
