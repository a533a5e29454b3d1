// The colour, font, find and replace dialogs in the registry, in the order descriptions write
// their properties; the designer's Left and Top of these window-less components come last.
#include "vcl/dialogs.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

namespace {

// As with the other name lists here, the builder sees no enumerators: a name's position stands for
// its value, so reordering a list would change what the names mean.
const std::vector<std::string> kColorDialogOptions = {"cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor",
                                                      "cdAnyColor"};
const std::vector<std::string> kFontDialogOptions = {
    "fdAnsiOnly",      "fdTrueTypeOnly", "fdEffects",    "fdFixedPitchOnly", "fdForceFontExist", "fdNoFaceSel",
    "fdNoOEMFonts",    "fdNoSimulations", "fdNoSizeSel", "fdNoStyleSel",     "fdNoVectorFonts",  "fdShowHelp",
    "fdWysiwyg",       "fdLimitSize",    "fdScalableOnly", "fdApplyButton"};
// Names for a single choice, used with Enum; the option lists around it go to Set, where several
// may hold at once.
const std::vector<std::string> kFontDialogDevice = {"fdScreen", "fdPrinter", "fdBoth"};
const std::vector<std::string> kFindOptions = {
    "frDown",         "frFindNext",         "frHideMatchCase", "frHideWholeWord",    "frHideUpDown",
    "frMatchCase",    "frDisableMatchCase", "frDisableUpDown", "frDisableWholeWord", "frReplace",
    "frReplaceAll",   "frWholeWord",        "frShowHelp"};

// Works on the caller's builder by reference and has to be called first, because entries keep the
// order in which they are added.
template <class C> void CommonEntries(TClassBuilder<C>& b) {
  b.Boolean("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D, true)
      .Integer("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext, 0);
}
// The counterpart of CommonEntries, called after a class's own entries so that Left and Top end
// the list.
template <class C> void PlaceEntries(TClassBuilder<C>& b) {
  b.Integer("Left", &TCommonDialog::Left, &TCommonDialog::SetLeft, 0)
      .Integer("Top", &TCommonDialog::Top, &TCommonDialog::SetTop, 0);
}

// Builds the list for both search dialogs, C being TFindDialog or TReplaceDialog. The replace
// dialog gets ReplaceText between Options and OnClose, and OnReplace between OnFind and OnShow;
// the chain is broken into statements to make room for them.
template <class C> void RegisterFind() {
  auto b = RegisterClass<C, TComponent>();
  CommonEntries(b);
  // The default is the mask with frDown alone, not an empty set.
  b.String("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText)
      .Set("Options", &TFindDialog::Options, &TFindDialog::SetOptions, kFindOptions, FindOption(frDown));
  // Decided at compile time: for TFindDialog the statement is discarded, so its builder is never
  // given a member of TReplaceDialog.
  if constexpr (std::is_same_v<C, TReplaceDialog>)
    b.String("ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText);
  b.Event("OnClose", &TCommonDialog::OnClose).Event("OnFind", &TFindDialog::OnFind);
  if constexpr (std::is_same_v<C, TReplaceDialog>) b.Event("OnReplace", &TReplaceDialog::OnReplace);
  b.Event("OnShow", &TCommonDialog::OnShow);
  PlaceEntries(b);
}

}  // namespace

void RegisterPickDialogs() {
  auto color = RegisterClass<TColorDialog, TComponent>();
  CommonEntries(color);
  // CustomColors is given without a setter, so reading can only work through the object its
  // accessor returns. The default of Options is 0, the empty set.
  color.Color("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack)
      .Strings("CustomColors", &TColorDialog::CustomColors)
      .Set("Options", &TColorDialog::Options, &TColorDialog::SetOptions, kColorDialogOptions, 0)
      .Event("OnClose", &TCommonDialog::OnClose)
      .Event("OnShow", &TCommonDialog::OnShow);
  PlaceEntries(color);

  auto font = RegisterClass<TFontDialog, TComponent>();
  CommonEntries(font);
  // Font, too, has an accessor and no setter. Options defaults to the mask of fdEffects, so a
  // dialog without any option differs from the default.
  font.Nested("Font", &TFontDialog::Font)
      .Enum("Device", &TFontDialog::Device, &TFontDialog::SetDevice, kFontDialogDevice, fdScreen)
      .Integer("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize, 0)
      .Integer("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize, 0)
      .Set("Options", &TFontDialog::Options, &TFontDialog::SetOptions, kFontDialogOptions, FontDialogOption(fdEffects))
      .Event("OnApply", &TFontDialog::OnApply)
      .Event("OnClose", &TCommonDialog::OnClose)
      .Event("OnShow", &TCommonDialog::OnShow);
  PlaceEntries(font);

  // Each call names TComponent as the parent, so the replace dialog repeats the find entries in
  // its own list instead of relying on this first registration.
  RegisterFind<TFindDialog>();
  RegisterFind<TReplaceDialog>();
}

}  // namespace vcl
