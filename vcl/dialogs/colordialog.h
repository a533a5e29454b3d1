#pragma once
// Choosing a colour: the component (TColorDialog), the dialog it shows (TColorDialogForm) and
// the grid of swatches that dialog is made of (TColorGrid). Included from vcl/dialogs.h.
#include <array>
#include <cstdint>
#include <vector>

#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl {

// Swatches in rows of Columns, one of them selected (-1: none). Arrows, Home and End move the
// selection; a click selects, and a double click (a press with ssDouble) also runs OnDblClick.
class TColorGrid : public TCustomControl {
  VCL_CLASS(TColorGrid)
 public:
  static constexpr int kCell = 21, kGap = 5;  // a swatch with its 2-pixel sunken edge, and the space between
  explicit TColorGrid(TComponent* AOwner);
  void SetColors(std::vector<TColor> colors, int columns);
  const std::vector<TColor>& Colors() const { return FColors; }
  void SetColorAt(int i, TColor c);
  int Columns() const { return FColumns; }
  int Selected() const { return FSelected; }
  void SetSelected(int i);
  TColor SelectedColor() const { return FSelected >= 0 ? FColors[static_cast<std::size_t>(FSelected)] : clNone; }
  int IndexAt(int x, int y) const;  // -1 between swatches
  gfx::Rect CellRect(int i) const;
  TNotifyEvent OnChange;  // the selection moved

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override { Invalidate(); }
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  std::vector<TColor> FColors;
  int FColumns = 8;
  int FSelected = -1;
};

// One colour in a sunken edge: the colour dialog's sample.
class TColorSwatch : public TGraphicControl {
  VCL_CLASS(TColorSwatch)
 public:
  explicit TColorSwatch(TComponent* AOwner) : TGraphicControl(AOwner) {}
  TColor Swatch() const { return FSwatch; }
  void SetSwatch(TColor c);
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  TColor FSwatch = clBlack;
};

// Hue, saturation and luminosity on the classic scale (hue 0 to 239, the others 0 to 240).
struct THsl {
  int hue = 0, sat = 0, lum = 0;
  friend bool operator==(const THsl&, const THsl&) = default;
};
THsl RgbToHsl(TColor c);
TColor HslToRgb(const THsl& h);

// The spectrum of a fully opened colour dialog: a plane of hues (across) and saturations
// (down, full at the top) at the middle luminosity, and beside it a bar of luminosities for
// the hue and saturation chosen, with an arrow at the one chosen. A press or a drag in either
// chooses; the arrows move over the plane, Page Up and Page Down (with Ctrl: Home, End) along
// the bar.
class TColorSpectrum : public TCustomControl {
  VCL_CLASS(TColorSpectrum)
 public:
  static constexpr int kPlaneWidth = 180, kPlaneHeight = 150, kGap = 8, kBarWidth = 12, kArrow = 8;
  explicit TColorSpectrum(TComponent* AOwner);
  const THsl& Hsl() const { return FHsl; }
  // Whether a change comes from the spectrum itself, which keeps its own hue and saturation
  // then (a grey has no hue of its own to give back).
  bool Dragging() const { return FChanging; }
  void SetHsl(const THsl& v);  // no OnChange
  gfx::Rect PlaneRect() const { return gfx::Rect::fromXYWH(0, 0, kPlaneWidth + 4, kPlaneHeight + 4); }
  gfx::Rect BarRect() const { return gfx::Rect::fromXYWH(kPlaneWidth + 4 + kGap, 0, kBarWidth + 4, kPlaneHeight + 4); }
  TNotifyEvent OnChange;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override { Invalidate(); }
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  enum class Held : std::uint8_t { None, Plane, Bar };
  void Track(int x, int y);
  void Change(const THsl& v);
  THsl FHsl{160, 0, 0};
  Held FHeld = Held::None;
  bool FChanging = false;
};

enum TColorDialogOption : std::uint8_t { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = std::uint8_t;  // bit k set: TColorDialogOption k

// The dialog: the 48 basic colours and the 16 custom ones; opened fully (the button
// "Define Custom Colors >>" or cdFullOpen) it adds the spectrum, a sample and Red, Green and
// Blue fields, whose colour "Add to Custom Colors" puts in the selected custom swatch. OK
// takes the colour last chosen.
class TColorDialogForm : public TForm {
  VCL_CLASS(TColorDialogForm)
 public:
  static const std::array<TColor, 48> kBasicColors;
  TColorDialogForm(TComponent* AOwner, TColor initial, const std::array<TColor, 16>& custom, TColorDialogOptions options);
  TColor Chosen() const { return FChosen; }
  const std::array<TColor, 16>& Custom() const { return FCustom; }
  TColorGrid* Basic() const { return FBasic; }
  TColorGrid* CustomGrid() const { return FCustomGrid; }
  TButton* DefineButton() const { return FDefine; }
  TButton* OkButton() const { return FOk; }
  bool FullOpen() const { return FFull; }
  void OpenFully();
  TEdit* Channel(int i) const { return FChannel[i]; }  // 0 red, 1 green, 2 blue
  TColorSpectrum* Spectrum() const { return FSpectrum; }
  void DescribeAccessible(access::Description& d) const override;

 private:
  void Choose(TColor c, bool fromFields);
  void GridChange(TObject* sender);
  void GridDblClick(TObject*);
  void DefineClick(TObject*);
  void AddClick(TObject*);
  void ChannelChange(TObject*);
  void SpectrumChange(TObject*);
  TColor FChosen = clBlack;
  std::array<TColor, 16> FCustom{};
  TColorGrid* FBasic = nullptr;
  TColorGrid* FCustomGrid = nullptr;
  TButton* FDefine = nullptr;
  TButton* FOk = nullptr;
  TColorSwatch* FSample = nullptr;
  TColorSpectrum* FSpectrum = nullptr;
  TEdit* FChannel[3] = {};
  TButton* FAdd = nullptr;
  std::vector<TControl*> FDefineParts;
  bool FFull = false;
  bool FSetting = false;
};

// The colour dialog component. CustomColors holds the custom colours as stored, "ColorA=hex"
// to "ColorP=hex" (the colour value in hexadecimal, FFFFFFFF for an unset one); Execute
// changes only the lines of colours the user changed, so a list read keeps its bytes.
// Headless runs answer it through queued modal answers ("OK", "Cancel"), as other dialogs.
class TColorDialog : public TCommonDialog {
  VCL_CLASS(TColorDialog)
 public:
  explicit TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  TStrings* CustomColors() { return &FCustomColors; }
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions v) { FOptions = v & 0x1F; }
  // The 16 custom colours CustomColors names (white where it names none).
  std::array<TColor, 16> CustomColorValues() const;
  bool Execute() override;
  // The form Execute shows, while it shows (null otherwise).
  TColorDialogForm* Form() const { return FForm; }

 private:
  void StoreCustom(const std::array<TColor, 16>& before, const std::array<TColor, 16>& after);
  TColor FColor = clBlack;
  TStringList FCustomColors;
  TColorDialogOptions FOptions = 0;
  TColorDialogForm* FForm = nullptr;
};

}  // namespace vcl
