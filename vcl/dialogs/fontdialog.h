#pragma once
// Choosing a font: the component (TFontDialog) and the dialog it shows (TFontDialogForm).
// Included from vcl/dialogs.h.
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl {

enum TFontDialogOption : std::uint8_t {
  fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, fdNoOEMFonts,
  fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize,
  fdScalableOnly, fdApplyButton,
};
using TFontDialogOptions = std::uint16_t;  // bit k set: TFontDialogOption k
constexpr TFontDialogOptions FontDialogOption(TFontDialogOption o) { return static_cast<TFontDialogOptions>(1u << o); }
enum TFontDialogDevice : std::uint8_t { fdScreen, fdPrinter, fdBoth };

// The dialog: the font families the system lists (with fdFixedPitchOnly the monospaced ones),
// four styles, the sizes (within MinFontSize
// and MaxFontSize with fdLimitSize), with fdEffects Strikeout, Underline and the colour (one
// of the 16 named ones, or the font's own where it is none of them), and a sample in
// the font chosen. The size field takes a typed size. Apply (fdApplyButton) runs the
// component's OnApply with the font as chosen so far.
class TFontDialogForm : public TForm {
  VCL_CLASS(TFontDialogForm)
 public:
  static constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  TFontDialogForm(TComponent* AOwner, const TFont& initial, TFontDialogOptions options, int minSize, int maxSize,
                  std::vector<std::string> families);
  // The font as chosen now.
  const TFont& Chosen() const { return FChosen; }
  TListBox* Families() const { return FFamilies; }
  TListBox* Styles() const { return FStyles; }
  TListBox* Sizes() const { return FSizes; }
  TEdit* SizeEdit() const { return FSizeEdit; }
  TCheckBox* StrikeOut() const { return FStrike; }
  TCheckBox* Underline() const { return FUnder; }
  TComboBox* ColorBox() const { return FColor; }  // with fdEffects: the 16 colours by name
  TLabel* Sample() const { return FSample; }
  TButton* ApplyButton() const { return FApply; }
  TNotifyEvent OnApply;
  void DescribeAccessible(access::Description& d) const override;

 private:
  void SelectionChanged(TObject*);
  void SizeListClick(TObject*);
  void ApplyClick(TObject*);
  TFont FChosen;
  TFontDialogOptions FOptions;
  int FMin, FMax;
  TListBox* FFamilies = nullptr;
  TListBox* FStyles = nullptr;
  TListBox* FSizes = nullptr;
  TEdit* FSizeEdit = nullptr;
  TCheckBox* FStrike = nullptr;
  TCheckBox* FUnder = nullptr;
  TComboBox* FColor = nullptr;
  TLabel* FSample = nullptr;
  TButton* FApply = nullptr;
  bool FSetting = false;
};

using TFDApplyEvent = TEvent<TObject*, std::uintptr_t>;  // the dialog, and its window's handle (0 here)

// The font dialog component. Font is stored as a nested object (Font.Name, Font.Height, ...).
// Headless runs answer it through queued modal answers ("OK", "Cancel").
class TFontDialog : public TCommonDialog {
  VCL_CLASS(TFontDialog)
 public:
  explicit TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  TFont* Font() { return &FFont; }
  void SetFont(const TFont& f) { FFont.Assign(&f); }
  TFontDialogDevice Device() const { return FDevice; }
  void SetDevice(TFontDialogDevice v) { FDevice = v; }
  int MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(int v) { FMinFontSize = v; }
  int MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(int v) { FMaxFontSize = v; }
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions v) { FOptions = v; }
  bool Execute() override;
  TFontDialogForm* Form() const { return FForm; }
  TFDApplyEvent OnApply;

 private:
  TFont FFont;
  TFontDialogDevice FDevice = fdScreen;
  int FMinFontSize = 0, FMaxFontSize = 0;
  TFontDialogOptions FOptions = FontDialogOption(fdEffects);
  TFontDialogForm* FForm = nullptr;
};

}  // namespace vcl
