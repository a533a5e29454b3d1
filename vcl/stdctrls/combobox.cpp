// Combo boxes: properties, the chosen item, the parts and painting.
#include <algorithm>

#include "vcl/gfx/font.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"
#include "vcl/stdctrls/combo_dropdown.h"

namespace vcl {

namespace {
constexpr int kButton = 16;  // the drop-down button's width inside the frame
}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems([this] { ItemsChanged(); }) {
  SetControlStyle(csCaptureMouse | csOpaque | csDoubleClicks);
  SetColor(clWindow);
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
}

// The lists go first: they show this box's items, which go with it.
TCustomComboBox::~TCustomComboBox() {
  FItems.BeginUpdate();  // no more announcements while the box goes
  if (FDropDown) FDropDown->OnCloseUp = nullptr;
  delete FDropDown;
  FDropDown = nullptr;
  delete FSimpleList;
  FSimpleList = nullptr;
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
  if (v > csOwnerDrawVariable || v == FStyle) return;
  FStyle = v;
  if (FStyle == csSimple && !FSimpleList) {
    FSimpleList = new TComboListBox(this, this, false);
    FSimpleList->SetParent(this);
    FSimpleList->ShowItemsOf(&FItems);
  }
  if (FSimpleList) FSimpleList->SetVisible(FStyle == csSimple);
  PlaceSimpleList();
  if (!HasEditPart() && FItemIndex >= 0) FEdit.SetText(FItems.Get(FItemIndex));
  Invalidate();
}

void TCustomComboBox::SetItemHeight(int v) {
  if (v <= 0) return;
  FItemHeight = std::min(v, 255);
  Invalidate();
}

// Setting ItemIndex shows that item's text (none: an empty text), as the classic box does.
void TCustomComboBox::SetItemIndex(int v) {
  if (Loading()) {
    FItemIndex = v;
    return;
  }
  v = std::clamp(v, -1, FItems.Count() - 1);
  FItemIndex = v;
  FEdit.SetText(v >= 0 ? FItems.Get(v) : std::string());
  if (HasEditPart() && Focused()) FEdit.SelectAll();
  if (FSimpleList) FSimpleList->SetItemIndex(v);
  Invalidate();
}

// A text that is an item's (ignoring case) makes it the chosen one; without an edit part
// another text chooses nothing and shows nothing.
void TCustomComboBox::SetText(const std::string& v) {
  if (Loading()) {
    FEdit.SetText(v);
    return;
  }
  const int i = FItems.IndexOf(v);
  if (!HasEditPart()) {
    SetItemIndex(i);
    return;
  }
  FEdit.SetText(v);
  FItemIndex = i >= 0 && FItems.Get(i) == v ? i : -1;
  if (FSimpleList) FSimpleList->SetItemIndex(FItemIndex);
  Invalidate();
}

void TCustomComboBox::ItemsChanged() {
  if (FDropDown) FDropDown->List()->ItemsChanged();
  if (FSimpleList) FSimpleList->ItemsChanged();
  if (Loading()) return;
  if (FItemIndex >= FItems.Count()) SetItemIndex(-1);
  Invalidate();
}

void TCustomComboBox::Loaded() {
  TCustomControl::Loaded();
  // The items come after ItemIndex and Text: an index given chooses its item, else the text
  // stands as it was read.
  const int index = FItemIndex;
  const std::string text = FEdit.Text();
  FItemIndex = -1;
  if (index >= 0 && index < FItems.Count())
    SetItemIndex(index);
  else
    SetText(text);
  ItemsChanged();
}

void TCustomComboBox::FontChanged() {
  PlaceSimpleList();
  Invalidate();
}

void TCustomComboBox::Resize() {
  TCustomControl::Resize();
  PlaceSimpleList();
}

void TCustomComboBox::Choose(int Index) {
  if (Index < 0 || Index >= FItems.Count()) return;
  const bool same = Index == FItemIndex && FEdit.Text() == FItems.Get(Index);
  SetItemIndex(Index);
  if (same) return;
  OnClick(this);
  if (OnSelect)
    OnSelect(this);
  else
    OnChange(this);
}

void TCustomComboBox::EditChanged() {
  const int i = FItems.IndexOf(FEdit.Text());
  FItemIndex = i >= 0 && FItems.Get(i) == FEdit.Text() ? i : -1;
  if (FSimpleList && FItemIndex >= 0) FSimpleList->SetItemIndex(FItemIndex);
  Invalidate();
  OnChange(this);
}

void TCustomComboBox::FocusChanged() {
  if (Focused() && HasEditPart()) FEdit.SelectAll();
  Invalidate();
}

// ---- Parts ----------------------------------------------------------------------------------

// csSimple has no frame of its own: its edit part and its list each have theirs.
gfx::Rect TCustomComboBox::ClientArea() const {
  const long long w = std::max(Width(), 0), h = std::max(Height(), 0), e = 2;
  const long long l = std::min(e, w), t = std::min(e, h);
  if (FStyle == csSimple) return gfx::Rect{0, 0, gfx::clampToInt(w), gfx::clampToInt(h)};
  return gfx::Rect{static_cast<int>(l), static_cast<int>(t), gfx::clampToInt(std::max(w - e, l)),
                   gfx::clampToInt(std::max(h - e, t))};
}

void TCustomComboBox::PaintNonClient(gfx::Painter& p) {
  if (FStyle == csSimple) {
    const int eh = std::min(Height(), EffectiveFont().Handle()->lineHeight() + 8);
    look::SunkenEdge(p, gfx::Rect::fromXYWH(0, 0, Width(), eh));
    return;
  }
  look::SunkenEdge(p, gfx::Rect::fromXYWH(0, 0, Width(), Height()));
}

TRect TCustomComboBox::EditRect() const {
  if (FStyle == csSimple) {
    const int eh = std::min(Height(), EffectiveFont().Handle()->lineHeight() + 8);
    return TRect{3, 3, std::max(3, Width() - 3), std::max(3, eh - 3)};
  }
  const int w = ClientWidth(), h = ClientHeight();
  return TRect{1, 1, std::max(1, w - kButton - 1), std::max(1, h - 1)};
}

TRect TCustomComboBox::ButtonRect() const {
  if (FStyle == csSimple) return TRect{};
  const int w = ClientWidth(), h = ClientHeight();
  return TRect{std::max(0, w - kButton), 0, w, h};
}

void TCustomComboBox::PlaceSimpleList() {
  if (!FSimpleList || FStyle != csSimple) return;
  const int eh = std::min(Height(), EffectiveFont().Handle()->lineHeight() + 8);
  FSimpleList->SetBounds(0, eh, Width(), std::max(0, Height() - eh));
}

// ---- Painting -------------------------------------------------------------------------------

// The edit part's text with its caret and selection; without one the chosen item, on the
// highlight colour with a focus rectangle while focused; then the raised button with its
// arrow, flat and pushed while held or dropped down.
void TCustomComboBox::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const gfx::Rect ca = gfx::Rect{0, 0, ClientWidth(), ClientHeight()};
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  if (FStyle == csSimple) {
    const TRect er = EditRect();
    c.FillRect(TRect{er.Left - 1, er.Top - 1, er.Right + 1, er.Bottom + 1});
  } else {
    c.FillRect(TRect::FromGfx(ca));
  }
  const TRect er = EditRect();
  const int th = EffectiveFont().Handle()->lineHeight();
  const TRect text{er.Left + 1, er.Top + std::max(0, (static_cast<int>(er.Height()) - th) / 2), er.Right,
                   er.Top + std::max(0, (static_cast<int>(er.Height()) - th) / 2) + th};
  if (HasEditPart()) {
    const int room = std::min(EditRoom(), std::max(0, static_cast<int>(er.Width()) - 2));
    if (room > 0) PaintEditRoom(c, TRect{er.Left, er.Top, er.Left + room, er.Bottom});
    FEdit.Paint(c, TRect{text.Left + room, text.Top, text.Right, text.Bottom}, Focused() && !DroppedDown(), Enabled());
  }
  else
    DrawChosen(c, er);
  if (FStyle == csSimple) return;
  const gfx::Rect br = ButtonRect().ToGfx();
  if (FButtonDown)
    look::FlatPressedFace(p, br);
  else
    look::ButtonFace(p, br, false);
  const gfx::Color ink = ColorToRGB(Enabled() ? clBtnText : clBtnShadow);
  const gfx::Rect ar = FButtonDown ? br.translated(1, 1) : br;
  if (!Enabled()) look::Arrow(p, ar.translated(1, 1), look::Direction::Down, ColorToRGB(clBtnHighlight));
  look::Arrow(p, ar, look::Direction::Down, ink);
}

void TCustomComboBox::DrawChosen(TCanvas& c, const TRect& r) {
  const bool focused = Focused() && !DroppedDown();
  TOwnerDrawState st = odComboBoxEdit;
  if (focused) st |= odSelected | odFocused;
  if (!Enabled()) st |= odDisabled;
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(focused ? clHighlight : (Enabled() ? Color() : clBtnFace));
  c.Font()->Assign(&EffectiveFont());
  c.Font()->SetColor(focused ? clHighlightText : (Enabled() ? clWindowText : clGrayText));
  if (FItemIndex >= 0 && CustomDrawItem(c, FItemIndex, r, st)) {
    // drawn by the class itself
  } else if ((FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) && OnDrawItem && FItemIndex >= 0) {
    OnDrawItem(this, FItemIndex, r, st);
  } else {
    c.FillRect(r);
    c.Brush()->SetStyle(bsClear);
    const int th = EffectiveFont().Handle()->lineHeight();
    c.TextRect(r, r.Left + 2, r.Top + std::max(0, (static_cast<int>(r.Height()) - th) / 2), FEdit.Text());
  }
  if (focused) look::FocusRect(*c.Painter(), r.ToGfx(), ColorToRGB(clHighlight) ^ 0xFFFFFFu);
}

bool TCustomComboBox::CustomDrawItem(TCanvas&, int, const TRect&, TOwnerDrawState) { return false; }

}  // namespace vcl
