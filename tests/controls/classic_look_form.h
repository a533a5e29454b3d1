#pragma once
// A form that shows the standard controls in their classic look: a toolbar with speed buttons
// and a bitmap button, a side panel with a shape and a label, and a scroll box holding more
// than fits, so that both bars show. The same function builds it for the headless renderer and
// for a real window, so that the two can be compared pixel for pixel.
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace classic_look {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;

struct Controls {
  vcl::TPanel* toolbar = nullptr;
  vcl::TSpeedButton* plus = nullptr;
  vcl::TSpeedButton* minus = nullptr;
  vcl::TSpeedButton* add = nullptr;
  vcl::TBitBtn* remove = nullptr;
  vcl::TLabel* title = nullptr;
  vcl::TPanel* side = nullptr;
  vcl::TShape* shape = nullptr;
  vcl::TLabel* sideLabel = nullptr;
  vcl::TScrollBox* box = nullptr;
  vcl::TPanel* content = nullptr;
  vcl::TLabel* contentLabel = nullptr;
  vcl::TImage* image = nullptr;
};

// Fills an empty form (owned controls, client 400 x 300, caption "Classic look"). The form is
// not shown.
Controls Build(vcl::TForm& form);

// A 51 x 70 black-on-white miniature page: a frame and lines of "text".
vcl::TBitmap PagePicture();

}  // namespace classic_look
