/*
 * Builds the form control by control and wires each event to a counter or straight to Report,
 * which rewrites the status label from the counters and the live control values.
 */
#include "controls_form.h"

namespace testing_support {

using namespace vcl;

ControlsForm::ControlsForm() : TForm(nullptr) {
  SetName("Controls");
  SetCaption("Controls");
  SetBounds(40, 40, 360, 240);
  Options = new TGroupBox(this);
  Options->SetName("Options");
  Options->SetParent(this);
  Options->SetCaption("&Options");
  Options->SetBounds(8, 8, 200, 110);
  Grid = new TCheckBox(this);
  Grid->SetName("Grid");
  Grid->SetParent(Options);
  Grid->SetCaption("Show &grid");
  Grid->SetBounds(10, 22, 150, 17);
  Grid->OnClick = [this](TObject*) {
    ++clicks;
    Report();
  };
  ZoomLabel = new TStaticText(this);
  ZoomLabel->SetName("ZoomLabel");
  ZoomLabel->SetParent(Options);
  ZoomLabel->SetCaption("&Zoom");
  ZoomLabel->SetBounds(10, 50, 60, 17);
  Zoom = new TScrollBar(this);
  Zoom->SetName("Zoom");
  Zoom->SetParent(Options);
  Zoom->SetBounds(10, 72, 180, 17);
  Zoom->SetPageSize(10);
  Zoom->SetLargeChange(10);
  Zoom->SetSmallChange(2);
  // Counts a drop even where the position stays the same; Status shows it only at the next Report,
  // as this handler makes none.
  Zoom->OnScroll = [this](TObject*, TScrollCode code, int&) {
    if (code == scPosition) ++scrolls;
  };
  Zoom->OnChange = [this](TObject*) {
    ++changes;
    Report();
  };
  // Zoom has no caption set, so this link is what gives it an accessible name and Alt+Z.
  ZoomLabel->SetFocusControl(Zoom);
  Size = new TRadioGroup(this);
  Size->SetName("Size");
  Size->SetParent(this);
  Size->SetCaption("Size");
  Size->SetBounds(216, 8, 130, 110);
  for (const char* item : {"Small", "Medium", "Large"}) Size->Items()->Add(item);
  // Done before OnClick is assigned, so Report cannot run while Status is still unset.
  Size->SetItemIndex(0);
  Size->OnClick = [this](TObject*) { Report(); };
  Apply = new TButton(this);
  Apply->SetName("Apply");
  Apply->SetParent(this);
  Apply->SetCaption("&Apply");
  Apply->SetBounds(8, 160, 75, 25);
  Apply->OnClick = [this](TObject*) {
    ++presses;
    Report();
  };
  Status = new TLabel(this);
  Status->SetName("Status");
  Status->SetParent(this);
  Status->SetBounds(8, 130, 300, 15);
  // Needs Size, Zoom and Status to exist; the first text is "clicks 0 size 0 zoom 0 scrolls 0
  // presses 0".
  Report();
}

// Leaves out changes; tests compare this wording exactly.
void ControlsForm::Report() {
  Status->SetCaption("clicks " + std::to_string(clicks) + " size " + std::to_string(Size->ItemIndex()) + " zoom " +
                     std::to_string(Zoom->Position()) + " scrolls " + std::to_string(scrolls) + " presses " +
                     std::to_string(presses));
}

}  // namespace testing_support
