// A combo box of colours: a swatch and a name per item.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "vcl/access/description.h"
#include "vcl/extctrls.h"
#include "vcl/gfx/font.h"

namespace vcl {

namespace {

struct NamedColor {
  TColor color;
  const char* ident;
};

constexpr std::array<NamedColor, 16> kStandard = {{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"},   {clPurple, "clPurple"}, {clTeal, "clTeal"},   {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"},     {clLime, "clLime"},   {clYellow, "clYellow"},
    {clBlue, "clBlue"},   {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
}};
// Blue, green, red from the low byte, as every TColor.
constexpr std::array<NamedColor, 4> kExtended = {{
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
}};
constexpr std::array<NamedColor, 25> kSystem = {{
    {clScrollBar, "clScrollBar"},         {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},                   {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},     {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},       {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},   {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},   {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},         {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},             {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},   {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},             {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
}};

// "clMoneyGreen" -> "Money Green", "cl3DDkShadow" -> "3D Dk Shadow": the prefix dropped and
// a space before every capital that follows a small letter or ends a run of capitals.
std::string PrettyName(std::string_view ident) {
  if (ident.starts_with("cl")) ident.remove_prefix(2);
  std::string out;
  for (std::size_t i = 0; i < ident.size(); ++i) {
    const auto ch = static_cast<unsigned char>(ident[i]);
    if (i > 0 && std::isupper(ch)) {
      const auto prev = static_cast<unsigned char>(ident[i - 1]);
      const bool nextLower = i + 1 < ident.size() && std::islower(static_cast<unsigned char>(ident[i + 1]));
      if (std::islower(prev) || (std::isupper(prev) && nextLower)) out += ' ';
    }
    out += static_cast<char>(ch);
  }
  return out;
}

}  // namespace

TCustomColorBox::TCustomColorBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  TCustomComboBox::SetStyle(csOwnerDrawFixed);
  PopulateList();
  SetSelected(clBlack);
}

void TCustomColorBox::SetStyle(TColorBoxStyle v) {
  FStyle = v;
  PopulateList();
}

// The style's colours in the classic order: the custom item (holding custom), none, default,
// then the standard, extended and system colours.
std::vector<std::pair<std::string, TColor>> TCustomColorBox::StyleList(TColor custom) const {
  std::vector<std::pair<std::string, TColor>> list;
  const bool pretty = FStyle & cbPrettyNames;
  auto add = [&](const NamedColor& n) { list.emplace_back(pretty ? PrettyName(n.ident) : n.ident, n.color); };
  if (FStyle & cbCustomColor) list.emplace_back("Custom...", custom);
  if (FStyle & cbIncludeNone) add({clNone, "clNone"});
  if (FStyle & cbIncludeDefault) add({clDefault, "clDefault"});
  if (FStyle & cbStandardColors) std::for_each(kStandard.begin(), kStandard.end(), add);
  if (FStyle & cbExtendedColors) std::for_each(kExtended.begin(), kExtended.end(), add);
  if (FStyle & cbSystemColors) std::for_each(kSystem.begin(), kSystem.end(), add);
  return list;
}

// The style's colours, then the program's own.
void TCustomColorBox::PopulateList() {
  const TColor keep = Selected();
  std::vector<std::pair<std::string, TColor>> list = StyleList(keep);
  if ((FStyle & cbCustomColors) && OnGetColors && !Loading()) {
    std::vector<std::pair<std::string, TColor>> own;
    OnGetColors(this, own);
    if (own.size() > static_cast<std::size_t>(TListBoxStrings::kMaxItems) / 2) own.resize(TListBoxStrings::kMaxItems / 2);
    list.insert(list.end(), own.begin(), own.end());
  }
  FColors.clear();
  Items()->BeginUpdate();
  Items()->Clear();
  for (auto& [name, color] : list) {
    Items()->Add(name);
    FColors.push_back(color);
  }
  Items()->EndUpdate();
  SetSelected(keep);
}

TColor TCustomColorBox::Colors(int Index) const {
  return Index >= 0 && Index < ColorCount() ? FColors[static_cast<std::size_t>(Index)] : clBlack;
}

std::string TCustomColorBox::ColorNames(int Index) const {
  return Index >= 0 && Index < Items()->Count() ? Items()->Get(Index) : std::string();
}

// The chosen item's colour; with none chosen, the colour last set.
TColor TCustomColorBox::Selected() const { return ItemIndex() >= 0 ? Colors(ItemIndex()) : FSelected; }

// The first item of that colour (past the custom one); else the custom item takes it.
void TCustomColorBox::SetSelected(TColor v) {
  FSelected = v;
  const int first = (FStyle & cbCustomColor) ? 1 : 0;
  for (int i = first; i < ColorCount(); ++i)
    if (FColors[static_cast<std::size_t>(i)] == v) {
      SetItemIndex(i);
      return;
    }
  if (first == 1) {
    FColors[0] = v;
    SetItemIndex(0);
    Invalidate();
    return;
  }
  SetItemIndex(-1);
}

void TCustomColorBox::SetDefaultColorColor(TColor v) {
  FDefaultColorColor = v;
  Invalidate();
}

void TCustomColorBox::SetNoneColorColor(TColor v) {
  FNoneColorColor = v;
  Invalidate();
}

void TCustomColorBox::Loaded() {
  TCustomComboBox::Loaded();
  PopulateList();
}

// A swatch as high as the item less two pixels on each side, one and a half times as wide,
// framed in black; then the name on the item's colours.
bool TCustomColorBox::CustomDrawItem(TCanvas& c, int Index, const TRect& r, TOwnerDrawState) {
  c.FillRect(r);
  const int h = std::max(0, static_cast<int>(r.Height()) - 4);
  const TRect sw{r.Left + 2, r.Top + 2, r.Left + 2 + h * 3 / 2, r.Top + 2 + h};
  TColor fill = Colors(Index);
  if (fill == clNone) fill = FNoneColorColor;
  if (fill == clDefault) fill = FDefaultColorColor;
  const TColor text = c.Font()->Color();
  const TColor back = c.Brush()->Color();
  if (fill != clNone && fill != clDefault) {
    c.Brush()->SetColor(fill);
    c.FillRect(sw);
  }
  c.Brush()->SetColor(clBlack);
  c.FrameRect(sw);
  c.Brush()->SetColor(back);
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetColor(text);
  const int th = EffectiveFont().Handle()->lineHeight();
  c.TextRect(r, sw.Right + 4, r.Top + std::max(0, (static_cast<int>(r.Height()) - th) / 2), ColorNames(Index));
  c.Brush()->SetStyle(bsSolid);
  return true;
}

// The items and their colours against the style's list made afresh (the program's own colours
// after it, which only their handler knows, by their count).
void TCustomColorBox::CheckCaches(std::vector<std::string>& out) const {
  TCustomComboBox::CheckCaches(out);
  if (static_cast<int>(FColors.size()) != Items()->Count()) {
    out.push_back(Name() + ": " + std::to_string(FColors.size()) + " colours kept for " +
                  std::to_string(Items()->Count()) + " items");
    return;
  }
  const auto fresh = StyleList(FColors.empty() ? clBlack : FColors.front());
  bool same = fresh.size() <= FColors.size();
  for (std::size_t i = 0; same && i < fresh.size(); ++i)
    same = fresh[i].first == Items()->Get(static_cast<int>(i)) && fresh[i].second == FColors[i];
  if (!same) out.push_back(Name() + ": the kept colours differ from the style's list made afresh");
}

void TCustomColorBox::DescribeAccessible(access::Description& d) const {
  TCustomComboBox::DescribeAccessible(d);
  // The colour itself, for those who cannot see the swatch.
  const gfx::Color rgb = ColorToRGB(Selected() == clNone ? FNoneColorColor : Selected() == clDefault ? FDefaultColorColor : Selected());
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
  d.description = hex;
}

}  // namespace vcl
