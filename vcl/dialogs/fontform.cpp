// The font dialog's form: families, styles and sizes in lists, the effects, a sample.
#include <algorithm>
#include <charconv>

#include "vcl/access/description.h"
#include "vcl/dialogs.h"

namespace vcl {

namespace {

// kListTop is 6 + 13 + 3 = 22: the margin, the label above the list and a gap.
constexpr int kMargin = 6, kLabelHeight = 13, kListTop = kMargin + kLabelHeight + 3, kListHeight = 130;
// The order is that of StyleIndex: bit 1 of the index is bold, bit 0 italic. SelectionChanged
// decodes the list's index the same way, so the three change together.
const char* const kStyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// The colour box lists these in this order, so its item index is also the index here. The
// constructor and SelectionChanged count on 16 entries; a new one means changing the 16 in both.
const struct {
  const char* name;
  TColor color;
} kColors[] = {{"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen},   {"Olive", clOlive},
               {"Navy", clNavy},   {"Purple", clPurple}, {"Teal", clTeal},     {"Gray", clGray},
               {"Silver", clSilver}, {"Red", clRed},     {"Lime", clLime},     {"Yellow", clYellow},
               {"Blue", clBlue},   {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite}};

TLabel* AddLabel(TWinControl* parent, TComponent* owner, const char* caption, int x, int y, TWinControl* focus) {
  auto* l = new TLabel(owner);
  l->SetCaption(caption);
  l->SetBounds(x, y, 100, kLabelHeight);
  l->SetParent(parent);
  if (focus) l->SetFocusControl(focus);
  return l;
}

TListBox* AddList(TForm* f, const char* name, int x, int y, int w, int h) {
  auto* l = new TListBox(f);
  l->SetName(name);
  l->SetBounds(x, y, w, h);
  l->SetParent(f);
  return l;
}

TButton* AddButton(TForm* f, const char* caption, int x, int y) {
  auto* b = new TButton(f);
  b->SetCaption(caption);
  b->SetBounds(x, y, 75, 23);
  b->SetParent(f);
  return b;
}

// Index into kStyleNames: bold gives 2, italic 1, both 3, neither 0. Underline and strikeout do
// not count.
int StyleIndex(TFontStyles s) { return ((s & fsBold) ? 2 : 0) + ((s & fsItalic) ? 1 : 0); }

}  // namespace

// Works on a copy of the initial font, so the caller's font stays as it was until Execute assigns
// Chosen() after OK. families is taken by value because the initial font's name may be added to
// it.
TFontDialogForm::TFontDialogForm(TComponent* AOwner, const TFont& initial, TFontDialogOptions options, int minSize,
                                 int maxSize, std::vector<std::string> families)
    : TForm(AOwner), FOptions(options), FMin(minSize), FMax(maxSize) {
  FChosen.Assign(&initial);
  SetBorderStyle(bsDialog);
  SetAutoScroll(false);  // laid out to fit: no scroll bars for parts shown later
  SetBorderIcons(1u << biSystemMenu);
  SetPosition(poScreenCenter);
  SetCaption("Font");
  // A limit needs the option and a maximum above 0; with the component's default maximum of 0 the
  // option has no effect. SelectionChanged applies the same test to typed sizes.
  const bool limit = (options & FontDialogOption(fdLimitSize)) && FMax > 0;

  // The lists.
  FFamilies = AddList(this, "FontName", kMargin, kListTop, 150, kListHeight);
  // The lines keep the order of families.
  FFamilies->SetSorted(false);
  // A font that is not among the families gets a line too, so that it can be selected below.
  // upper_bound needs families sorted by operator<, which heeds case, while the test for presence
  // ignores it. Example: {"A", "C"} with "B" becomes {"A", "B", "C"}.
  if (std::none_of(families.begin(), families.end(), [&](const std::string& n) { return base::sameText(n, initial.Name()); }))
    families.insert(std::upper_bound(families.begin(), families.end(), initial.Name()), initial.Name());
  FFamilies->Items()->BeginUpdate();
  for (const std::string& n : families) FFamilies->Items()->Add(n);
  FFamilies->Items()->EndUpdate();
  AddLabel(this, this, "&Font:", kMargin, kMargin, FFamilies);
  FStyles = AddList(this, "FontStyle", 162, kListTop, 100, kListHeight);
  for (const char* n : kStyleNames) FStyles->Items()->Add(n);
  AddLabel(this, this, "Font st&yle:", 162, kMargin, FStyles);
  FSizeEdit = new TEdit(this);
  FSizeEdit->SetName("SizeEdit");
  FSizeEdit->SetBounds(270, kListTop, 56, 21);
  // Four characters hold the largest size SelectionChanged accepts, 1638.
  FSizeEdit->SetMaxLength(4);
  FSizeEdit->SetParent(this);
  AddLabel(this, this, "&Size:", 270, kMargin, FSizeEdit);
  // Starts 24 lower, under the edit, and is 24 shorter, so its bottom lines up with the other
  // lists at 152.
  FSizes = AddList(this, "FontSize", 270, kListTop + 24, 56, kListHeight - 24);
  // With limits 10 to 14 the list holds 10, 11, 12 and 14; 13 can still be typed.
  for (int s : kSizes)
    if (!limit || (s >= FMin && s <= FMax)) FSizes->Items()->Add(std::to_string(s));

  // The buttons.
  TButton* ok = AddButton(this, "OK", 336, kListTop);
  // The modal result ends ShowModal, and Execute takes the font only for mrOk.
  ok->SetModalResult(mrOk);
  ok->SetDefault(true);
  TButton* cancel = AddButton(this, "Cancel", 336, kListTop + 28);
  cancel->SetModalResult(mrCancel);
  cancel->SetCancel(true);
  int by = kListTop + 56;
  if (options & FontDialogOption(fdApplyButton)) {
    FApply = AddButton(this, "&Apply", 336, by);
    FApply->OnClick = MakeEvent(this, &TFontDialogForm::ApplyClick);
    by += 28;
  }
  if (options & FontDialogOption(fdShowHelp)) AddButton(this, "&Help", 336, by);

  // The effects and the sample.
  const int groupTop = kListTop + kListHeight + 8;
  // Without fdEffects, FStrike, FUnder and FColor stay null; SelectionChanged then keeps the
  // font's own strikeout, underline and colour.
  if (options & FontDialogOption(fdEffects)) {
    auto* effects = new TGroupBox(this);
    effects->SetCaption("Effects");
    effects->SetBounds(kMargin, groupTop, 150, 110);
    effects->SetParent(this);
    FStrike = new TCheckBox(this);
    FStrike->SetName("StrikeOut");
    FStrike->SetCaption("Stri&keout");
    FStrike->SetBounds(10, 18, 120, 17);
    FStrike->SetParent(effects);
    FUnder = new TCheckBox(this);
    FUnder->SetName("Underline");
    FUnder->SetCaption("&Underline");
    FUnder->SetBounds(10, 40, 120, 17);
    FUnder->SetParent(effects);
    FColor = new TComboBox(this);
    FColor->SetName("FontColor");
    FColor->SetStyle(csDropDownList);
    FColor->SetBounds(10, 80, 130, 21);
    FColor->SetParent(effects);
    for (const auto& c : kColors) FColor->Items()->Add(c.name);
    // A colour without a name (a system colour, any other value) keeps a line of its own.
    int at = -1;
    // Compared as RGB, so a system colour that resolves to a named one shows under that name. This
    // only picks the line: FChosen keeps the system colour.
    for (int i = 0; i < 16; ++i)
      if (ColorToRGB(kColors[i].color) == ColorToRGB(initial.Color())) at = i;
    // Index 16 lies just past kColors, and SelectionChanged takes no colour from it.
    if (at < 0) {
      FColor->Items()->Add("Custom");
      at = 16;
    }
    FColor->SetItemIndex(at);
    auto* colorLabel = new TLabel(this);
    colorLabel->SetCaption("&Color:");
    colorLabel->SetBounds(10, 64, 60, 13);
    colorLabel->SetParent(effects);
    colorLabel->SetFocusControl(FColor);
  }
  auto* sampleBox = new TGroupBox(this);
  sampleBox->SetCaption("Sample");
  sampleBox->SetBounds(162, groupTop, 164, 110);
  sampleBox->SetParent(this);
  FSample = new TLabel(this);
  FSample->SetName("SampleText");
  FSample->SetAutoSize(false);
  FSample->SetAlignment(taCenter);
  FSample->SetLayout(tlCenter);
  FSample->SetShowAccelChar(false);
  FSample->SetBounds(6, 16, 152, 88);
  FSample->SetCaption("AaBbYyZz");
  FSample->SetParent(sampleBox);
  SetClientSize(336 + 75 + kMargin, groupTop + 110 + kMargin);

  // The initial choice, unless the options ask for none.
  FSetting = true;
  // Found ignoring case, like the test before the insertion above, so a line matches unless the
  // option leaves the list without a selection.
  if (!(options & FontDialogOption(fdNoFaceSel)))
    for (int i = 0; i < FFamilies->Items()->Count(); ++i)
      if (base::sameText((*FFamilies->Items())[i], initial.Name())) FFamilies->SetItemIndex(i);
  if (!(options & FontDialogOption(fdNoStyleSel))) FStyles->SetItemIndex(StyleIndex(initial.Style()));
  if (!(options & FontDialogOption(fdNoSizeSel))) {
    FSizeEdit->SetText(std::to_string(initial.Size()));
    // A size that is not in the list, such as 13, gives index -1: the edit shows it and no line is
    // selected.
    FSizes->SetItemIndex(FSizes->Items()->IndexOf(std::to_string(initial.Size())));
  }
  if (FStrike) FStrike->SetChecked(initial.Style() & fsStrikeOut);
  if (FUnder) FUnder->SetChecked(initial.Style() & fsUnderline);
  FSetting = false;
  FSample->Font()->Assign(&FChosen);

  // The handlers are attached after the controls hold the initial choice, so filling them does not
  // run SelectionChanged.
  const TNotifyEvent changed = MakeEvent(this, &TFontDialogForm::SelectionChanged);
  FFamilies->OnClick = changed;
  FStyles->OnClick = changed;
  FSizeEdit->OnChange = changed;
  // The size list has a handler of its own that goes through the edit, so sizes are checked in one
  // place whether picked or typed.
  FSizes->OnClick = MakeEvent(this, &TFontDialogForm::SizeListClick);
  if (FStrike) FStrike->OnClick = changed;
  if (FUnder) FUnder->OnClick = changed;
  if (FColor) FColor->OnChange = changed;
  SetActiveControl(FFamilies);
}

// Does nothing while SelectionChanged itself moves the selection, or when no line is selected.
void TFontDialogForm::SizeListClick(TObject*) {
  if (FSetting || FSizes->ItemIndex() < 0) return;
  FSizeEdit->SetText((*FSizes->Items())[FSizes->ItemIndex()]);  // runs SelectionChanged
}

// The choice from the lists, the size field and the boxes; a size out of range or unreadable
// keeps the one before.
void TFontDialogForm::SelectionChanged(TObject* sender) {
  if (FSetting) return;
  // No line selected, as with fdNoFaceSel at the start, keeps the name the font had.
  if (FFamilies->ItemIndex() >= 0) FChosen.SetName((*FFamilies->Items())[FFamilies->ItemIndex()]);
  // Starts from the style without its four flags and puts back those chosen. FChosen must keep its
  // old style until SetStyle below, since the fallbacks for missing controls read it.
  TFontStyles style = FChosen.Style() & ~(fsBold | fsItalic | fsUnderline | fsStrikeOut);
  // With no style selected, the font's own bold and italic stay. Index 3 sets both, 2 bold, 1
  // italic.
  const int si = FStyles->ItemIndex() >= 0 ? FStyles->ItemIndex() : StyleIndex(FChosen.Style());
  if (si & 2) style |= fsBold;
  if (si & 1) style |= fsItalic;
  if (FStrike ? FStrike->Checked() : (FChosen.Style() & fsStrikeOut) != 0) style |= fsStrikeOut;
  if (FUnder ? FUnder->Checked() : (FChosen.Style() & fsUnderline) != 0) style |= fsUnderline;
  FChosen.SetStyle(style);
  // The colour only from the colour box itself: a system colour stays until another is chosen.
  if (sender == FColor && FColor->ItemIndex() >= 0 && FColor->ItemIndex() < 16)
    FChosen.SetColor(kColors[FColor->ItemIndex()].color);
  const std::string t = FSizeEdit->Text();
  int size = 0;
  // The number must fill the whole text: "12" passes, "12a" stops before the end, and "" or " 12"
  // fail to parse.
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), size);
  const bool limit = (FOptions & FontDialogOption(fdLimitSize)) && FMax > 0;
  // With limits 8 to 72, typing "100" leaves the chosen size as it was, though the text stays in
  // the edit.
  if (ec == std::errc() && end == t.data() + t.size() && size >= 1 && size <= 1638 &&
      (!limit || (size >= FMin && size <= FMax))) {
    FChosen.SetSize(size);
    FSetting = true;
    // Selects the line of a typed size, or none if the list lacks it. FSetting keeps the list's
    // handler from writing back into the edit during typing.
    FSizes->SetItemIndex(FSizes->Items()->IndexOf(t));
    FSetting = false;
  }
  // Also reached when the size was refused, so a new family, style or colour shows in the sample
  // at once.
  FSample->Font()->Assign(&FChosen);
}

// Execute passes this on to the component's OnApply. Its handler can read the choice from
// Form()->Chosen(), since the component's Font changes only after OK.
void TFontDialogForm::ApplyClick(TObject*) { OnApply(this); }

void TFontDialogForm::DescribeAccessible(access::Description& d) const {
  TForm::DescribeAccessible(d);
  d.role = access::Role::Dialog;
  // Built from the current choice, for example "Sans, Bold Italic, 12".
  d.description = FChosen.Name() + ", " + kStyleNames[StyleIndex(FChosen.Style())] + ", " + std::to_string(FChosen.Size());
}

}  // namespace vcl
