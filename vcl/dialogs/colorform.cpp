// The colour dialog's form: the basic and custom swatches, and opened fully the sample and
// the Red, Green and Blue fields.
#include <algorithm>
#include <charconv>

#include "vcl/access/description.h"
#include "vcl/dialogs.h"

namespace vcl {

namespace {

// Builds the colour dialog's controls and keeps one chosen colour in step across them. A change in
// a grid, the spectrum or a field reaches its handler, which hands the colour to Choose; Choose
// records it in FChosen and brings the other views up to date. FSetting is raised while the form
// itself alters selections or field text, so that the handlers don't take such a change for the
// user's. After the modal run, Execute reads Chosen and Custom.
constexpr int kMargin = 6, kLabelHeight = 13, kButtonHeight = 23;

// TColor values: 0x00BBGGRR.
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

TLabel* AddLabel(TForm* f, const char* caption, int x, int y, TWinControl* focus) {
  auto* l = new TLabel(f);
  l->SetCaption(caption);
  l->SetBounds(x, y, 120, kLabelHeight);
  l->SetParent(f);
  if (focus) l->SetFocusControl(focus);
  return l;
}

TButton* AddButton(TForm* f, const char* caption, int x, int y, int w) {
  auto* b = new TButton(f);
  b->SetCaption(caption);
  b->SetBounds(x, y, w, kButtonHeight);
  b->SetParent(f);
  return b;
}

}  // namespace

// Row by row, eight to a row as the constructor lays them out: entry 40, black, is the first
// swatch of the sixth row.
const std::array<TColor, 48> TColorDialogForm::kBasicColors = {
    Rgb(255, 128, 128), Rgb(255, 255, 128), Rgb(128, 255, 128), Rgb(0, 255, 128),  Rgb(128, 255, 255), Rgb(0, 128, 255),
    Rgb(255, 128, 192), Rgb(255, 128, 255), Rgb(255, 0, 0),     Rgb(255, 255, 0),   Rgb(128, 255, 0),   Rgb(0, 255, 64),
    Rgb(0, 255, 255),   Rgb(0, 128, 192),   Rgb(128, 128, 192), Rgb(255, 0, 255),   Rgb(128, 64, 64),   Rgb(255, 128, 64),
    Rgb(0, 255, 0),     Rgb(0, 128, 128),   Rgb(0, 64, 128),    Rgb(128, 128, 255), Rgb(128, 0, 64),    Rgb(255, 0, 128),
    Rgb(128, 0, 0),     Rgb(255, 128, 0),   Rgb(0, 128, 0),     Rgb(0, 128, 64),    Rgb(0, 0, 255),     Rgb(0, 0, 160),
    Rgb(128, 0, 128),   Rgb(128, 0, 255),   Rgb(64, 0, 0),      Rgb(128, 64, 0),    Rgb(0, 64, 0),      Rgb(0, 64, 64),
    Rgb(0, 0, 128),     Rgb(0, 0, 64),      Rgb(64, 0, 64),     Rgb(64, 0, 128),    Rgb(0, 0, 0),       Rgb(128, 128, 0),
    Rgb(128, 128, 64),  Rgb(128, 128, 128), Rgb(64, 128, 128),  Rgb(192, 192, 192), Rgb(64, 0, 64),     Rgb(255, 255, 255),
};

TColorDialogForm::TColorDialogForm(TComponent* AOwner, TColor initial, const std::array<TColor, 16>& custom,
                                   TColorDialogOptions options)
    : TForm(AOwner), FChosen(initial), FCustom(custom) {
  SetBorderStyle(bsDialog);
  SetAutoScroll(false);  // laid out to fit: no scroll bars for parts shown later
  SetBorderIcons(1u << biSystemMenu);
  SetPosition(poScreenCenter);
  SetCaption("Color");

  FBasic = new TColorGrid(this);
  FBasic->SetName("BasicColors");
  FBasic->SetLeft(kMargin - 2);
  FBasic->SetTop(kMargin + kLabelHeight + 2);
  // SetColors sizes the grid, so it has to come before the sums below that use its width and
  // height: 48 colours in 8 columns take 207 by 155 pixels.
  FBasic->SetColors({kBasicColors.begin(), kBasicColors.end()}, 8);
  FBasic->SetParent(this);
  AddLabel(this, "&Basic colors:", kMargin, kMargin, FBasic);
  const int customLabelTop = FBasic->Top() + FBasic->Height() + 8;
  FCustomGrid = new TColorGrid(this);
  FCustomGrid->SetName("CustomColors");
  FCustomGrid->SetLeft(kMargin - 2);
  FCustomGrid->SetTop(customLabelTop + kLabelHeight + 2);
  // The grid holds its own copy of the custom colours, so AddClick has to write both that and
  // FCustom.
  FCustomGrid->SetColors({FCustom.begin(), FCustom.end()}, 8);
  FCustomGrid->SetParent(this);
  AddLabel(this, "&Custom colors:", kMargin, customLabelTop, FCustomGrid);
  // Leaves out the grid's two-pixel frame margin on either side, 207 - 4 = 203, so that the button
  // lines up with the swatches themselves.
  const int gridWidth = FBasic->Width() - 4;
  int y = FCustomGrid->Top() + FCustomGrid->Height() + 8;
  FDefine = AddButton(this, "&Define Custom Colors >>", kMargin, y, gridWidth);
  FDefine->SetEnabled(!(options & (1u << cdPreventFullOpen)));
  FDefine->OnClick = MakeEvent(this, &TColorDialogForm::DefineClick);
  y += kButtonHeight + 10;
  FOk = AddButton(this, "OK", kMargin, y, 66);
  FOk->SetModalResult(mrOk);
  FOk->SetDefault(true);
  TButton* cancel = AddButton(this, "Cancel", kMargin + 71, y, 66);
  cancel->SetModalResult(mrCancel);
  cancel->SetCancel(true);
  if (options & (1u << cdShowHelp)) AddButton(this, "&Help", kMargin + 142, y, 66);
  // The narrow size is 6 + 203 + 6 = 215 across; the parts placed from x0 = 221 on lie outside it
  // until OpenFully widens the form.
  SetClientSize(kMargin + gridWidth + kMargin, y + kButtonHeight + kMargin);

  // The part a full opening shows, to the right; hidden until then: the spectrum, and
  // below it the sample and the Red, Green and Blue fields.
  const int x0 = kMargin + gridWidth + 12;
  FSpectrum = new TColorSpectrum(this);
  FSpectrum->SetName("Spectrum");
  FSpectrum->SetLeft(x0);
  FSpectrum->SetTop(FBasic->Top());
  FSpectrum->SetParent(this);
  FSpectrum->OnChange = MakeEvent(this, &TColorDialogForm::SpectrumChange);
  FDefineParts.push_back(FSpectrum);
  const int below = FSpectrum->Top() + FSpectrum->Height() + 8;
  FSample = new TColorSwatch(this);
  FSample->SetBounds(x0, below, 64, 46);
  FSample->SetParent(this);
  FDefineParts.push_back(FSample);
  FDefineParts.push_back(AddLabel(this, "Color|Solid", x0, below + 50, nullptr));
  const char* names[3] = {"&Red:", "&Green:", "Bl&ue:"};
  for (int i = 0; i < 3; ++i) {
    const int ty = below + i * 24;
    FChannel[i] = new TEdit(this);
    FChannel[i]->SetName(i == 0 ? "Red" : i == 1 ? "Green" : "Blue");
    FChannel[i]->SetBounds(x0 + 124, ty, 40, 21);
    FChannel[i]->SetMaxLength(3);
    FChannel[i]->SetParent(this);
    FChannel[i]->OnChange = MakeEvent(this, &TColorDialogForm::ChannelChange);
    TLabel* l = AddLabel(this, names[i], x0 + 76, ty + 4, FChannel[i]);
    l->SetWidth(46);
    FDefineParts.push_back(l);
    FDefineParts.push_back(FChannel[i]);
  }
  FAdd = AddButton(this, "&Add to Custom Colors", x0, FDefine->Top(), FSpectrum->Width());
  FAdd->OnClick = MakeEvent(this, &TColorDialogForm::AddClick);
  FDefineParts.push_back(FAdd);
  // The parts exist from the start and are only hidden, because Choose writes to the sample, the
  // spectrum and the fields even if the dialog is never opened fully.
  for (TControl* c : FDefineParts) c->SetVisible(false);

  FBasic->OnChange = MakeEvent(this, &TColorDialogForm::GridChange);
  FCustomGrid->OnChange = MakeEvent(this, &TColorDialogForm::GridChange);
  FBasic->OnDblClick = MakeEvent(this, &TColorDialogForm::GridDblClick);
  FCustomGrid->OnDblClick = MakeEvent(this, &TColorDialogForm::GridDblClick);
  // The swatch of the initial colour is selected where there is one.
  const auto at = std::find_if(kBasicColors.begin(), kBasicColors.end(),
                               [&](TColor c) { return ColorToRGB(c) == ColorToRGB(initial); });
  // The first match counts: Rgb(64, 0, 64) stands at 38 and at 46, and 38 is selected.
  if (at != kBasicColors.end()) {
    // With FSetting up, GridChange ignores this selection. The Choose below passes on initial
    // itself, so a system colour stays one instead of becoming the table's RGB value.
    FSetting = true;
    FBasic->SetSelected(static_cast<int>(at - kBasicColors.begin()));
    FSetting = false;
  }
  Choose(initial, false);
  SetActiveControl(FBasic);
  // cdPreventFullOpen wins over cdFullOpen, since it has disabled the button tested here.
  if ((options & (1u << cdFullOpen)) && FDefine->Enabled()) OpenFully();
}

// Works one way: nothing here folds the dialog up again, and a second call returns at once. Only
// the width grows, to the right edge of the Add button plus the margin.
void TColorDialogForm::OpenFully() {
  if (FFull) return;
  FFull = true;
  for (TControl* c : FDefineParts) c->SetVisible(true);
  FDefine->SetEnabled(false);
  SetClientSize(FAdd->Left() + FAdd->Width() + kMargin, ClientHeight());
}

// c becomes the colour chosen: the sample shows it and the fields say it, unless it came from them.
void TColorDialogForm::Choose(TColor c, bool fromFields) {
  FChosen = c;
  FSample->SetSwatch(c);
  if (!FSpectrum->Dragging()) FSpectrum->SetHsl(RgbToHsl(c));
  // Writing the fields back while the user types would disturb the text: an emptied field would at
  // once turn into "0".
  if (fromFields) return;
  // ColorToRGB puts red in the highest of the three bytes, the reverse of TColor: 0x0080FF becomes
  // 0xFF8000, and the fields say 255, 128 and 0.
  const gfx::Color rgb = ColorToRGB(c);
  // The fields change one after another. Without the flag, ChannelChange could run after the first
  // and choose a mix of the new red with the old green and blue.
  FSetting = true;
  FChannel[0]->SetText(std::to_string((rgb >> 16) & 0xFF));
  FChannel[1]->SetText(std::to_string((rgb >> 8) & 0xFF));
  FChannel[2]->SetText(std::to_string(rgb & 0xFF));
  FSetting = false;
}

void TColorDialogForm::GridChange(TObject* sender) {
  if (FSetting) return;
  auto* grid = static_cast<TColorGrid*>(sender);
  // A cleared selection carries no colour, so the one chosen stays.
  if (grid->Selected() < 0) return;
  // One selection between the two grids.
  FSetting = true;
  (grid == FBasic ? FCustomGrid : FBasic)->SetSelected(-1);
  FSetting = false;
  Choose(grid->SelectedColor(), false);
}

// The grid selects before it runs OnDblClick, so a newly selected swatch has already reached
// FChosen through GridChange when the form closes with OK.
void TColorDialogForm::GridDblClick(TObject*) { SetModalResult(mrOk); }

void TColorDialogForm::DefineClick(TObject*) {
  OpenFully();
  // OpenFully has disabled the button just clicked, so the focus moves on to the Red field.
  if (FChannel[0]->CanFocus()) FChannel[0]->SetFocus();
}

void TColorDialogForm::ChannelChange(TObject*) {
  if (FSetting) return;
  unsigned v[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string t = FChannel[i]->Text();
    unsigned n = 0;
    // The result is not checked because n keeps its 0 when no digits can be read, as in an empty
    // field. "12a" gives 12, and "999" is cut to 255 below.
    std::from_chars(t.data(), t.data() + t.size(), n);
    v[i] = std::min(n, 255u);
  }
  Choose(Rgb(v[0], v[1], v[2]), true);
}

void TColorDialogForm::SpectrumChange(TObject*) {
  FSetting = true;
  // A colour from the spectrum belongs to no swatch, so both grids lose their selection; the
  // Choose that follows still rewrites the three fields.
  FBasic->SetSelected(-1);
  FCustomGrid->SetSelected(-1);
  FSetting = false;
  Choose(HslToRgb(FSpectrum->Hsl()), false);
}

// The colour goes into the selected custom swatch, else the first of them, and the
// selection moves on to the next one.
void TColorDialogForm::AddClick(TObject*) {
  int slot = FCustomGrid->Selected() < 0 ? 0 : FCustomGrid->Selected();
  FCustom[static_cast<std::size_t>(slot)] = FChosen;
  FCustomGrid->SetColorAt(slot, FChosen);
  // Without the flag, moving the selection would run GridChange, and the next swatch's old colour
  // would replace the one just added as the colour chosen.
  FSetting = true;
  FBasic->SetSelected(-1);
  // After the last slot it wraps round: (15 + 1) % 16 is 0.
  FCustomGrid->SetSelected((slot + 1) % 16);
  FSetting = false;
}

void TColorDialogForm::DescribeAccessible(access::Description& d) const {
  TForm::DescribeAccessible(d);
  d.role = access::Role::Dialog;
  const gfx::Color rgb = ColorToRGB(FChosen);
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  d.description = std::string("chosen ") + buf;
}

}  // namespace vcl
