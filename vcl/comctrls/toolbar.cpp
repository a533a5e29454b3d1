// TToolBar: a bar of tool buttons in rows, with etched edges.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr int kEdge = 2;          // an etched edge: a shadow line and a highlight line
constexpr int kArrowPart = 14;    // the arrow beside a drop-down button's face
constexpr int kCaptionPadding = 8;
constexpr int kMaxButtons = 4096; // buttons placed; further ones keep their bounds
}  // namespace

// The bar keeps its buttons in FButtons, in display order. Buttons enter and leave through
// InsertButton and RemoveButton, and each change that can affect the layout ends in
// ArrangeButtons, which applies the rectangles that ComputePlaces works out.
TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque | csSetCaption);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

void TToolBar::SetName(const std::string& NewName) {
  // Compared before the name changes: a caption equal to the old name follows the new one, while a
  // caption set to something else stays.
  const bool follows = Caption() == Name();
  TCustomControl::SetName(NewName);
  if (follows && !Loading()) SetCaption(NewName);
}

TToolBar::~TToolBar() {
  for (TToolButton* b : FButtons) b->FHot = false;
  FButtons.clear();
  Unwatch(&FImages);
  Unwatch(&FDisabledImages);
  Unwatch(&FHotImages);
}

void TToolBar::SetImages(TCustomImageList* v) {
  SetWatched(&FImages, v);
  ArrangeButtons();
  ForEachChild([](TControl* c) { c->Invalidate(); });
}

void TToolBar::SetDisabledImages(TCustomImageList* v) {
  SetWatched(&FDisabledImages, v);
  ForEachChild([](TControl* c) { c->Invalidate(); });
}

void TToolBar::SetHotImages(TCustomImageList* v) {
  SetWatched(&FHotImages, v);
  ForEachChild([](TControl* c) { c->Invalidate(); });
}

// A button holds an image with three pixels of edge and padding on top and left and four on
// the other sides (23 x 22 for 16 x 16 images); with captions under the images, a line of
// text and its spacing below the image.
int TToolBar::EffectiveButtonWidth() const {
  const int image = FImages ? FImages->Width() + 7 : 0;
  return std::max(FButtonWidth, image);
}

int TToolBar::EffectiveButtonHeight() const {
  if (!FImages) return FButtonHeight;
  int h = FImages->Height() + 6;
  if (FShowCaptions) {
    const int text = EffectiveFont().Handle()->lineHeight();
    // With List the caption stands beside the image, so the taller of the two counts; otherwise
    // the heights add up. For a 16-pixel image and a 13-pixel line that is max(22, 19) = 22
    // against 22 + 13 + 1 = 36.
    h = FList ? std::max(h, text + 6) : h + text + 1;
  }
  return std::max(FButtonHeight, h);
}

TToolButton* TToolBar::Buttons(int Index) const {
  if (Index < 0 || Index >= ButtonCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FButtons[static_cast<std::size_t>(Index)];
}

void TToolBar::InsertButton(TToolButton* b) {
  // A button made in code goes after the others; one being read is put in its place by Loaded.
  FButtons.push_back(b);
  ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* b) {
  FButtons.erase(std::remove(FButtons.begin(), FButtons.end(), b), FButtons.end());
  // A bar that is going away has no use for a new layout.
  if (!Destroying()) ArrangeButtons();
}

void TToolBar::SetButtonWidth(int v) { FButtonWidth = std::clamp(v, 0, 32767); ArrangeButtons(); }
void TToolBar::SetButtonHeight(int v) { FButtonHeight = std::clamp(v, 0, 32767); ArrangeButtons(); }
void TToolBar::SetFlat(bool v) { FFlat = v; Invalidate(); ForEachChild([](TControl* c) { c->Invalidate(); }); }
void TToolBar::SetShowCaptions(bool v) { FShowCaptions = v; ArrangeButtons(); }
void TToolBar::SetList(bool v) { FList = v; ArrangeButtons(); }
void TToolBar::SetWrapable(bool v) { FWrapable = v; ArrangeButtons(); }
void TToolBar::SetIndent(int v) { FIndent = std::clamp(v, 0, 32767); ArrangeButtons(); }
void TToolBar::SetAutoSize(bool v) { FAutoSize = v; ArrangeButtons(); }
void TToolBar::SetEdgeBorders(TEdgeBorders v) { FEdgeBorders = v; Invalidate(); ArrangeButtons(); }

void TToolBar::Resize() {
  ArrangeButtons();
  TCustomControl::Resize();
}

void TToolBar::FontChanged() {
  ArrangeButtons();
  TCustomControl::FontChanged();
}

// The area inside the etched edges. A 150 x 29 bar with just the top edge gives {0, 2, 150, 29};
// right and bottom do not go below 0 on a tiny bar.
TRect TToolBar::AlignRect() const {
  const auto edge = [this](TEdgeBorder e) { return (FEdgeBorders >> e) & 1 ? kEdge : 0; };
  return {edge(ebLeft), edge(ebTop), std::max(Width() - edge(ebRight), 0), std::max(Height() - edge(ebBottom), 0)};
}

int TToolBar::ButtonExtent(const TToolButton* b) const {
  // A stored width wins over anything computed from image, caption or style.
  if (b->WidthStored()) return b->Width();
  long long w = EffectiveButtonWidth();
  if ((FShowCaptions || b->Style() == tbsTextButton) && !b->Caption().empty()) {
    const long long text = EffectiveFont().Handle()->textWidth(ParseAccel(b->Caption()).text) + kCaptionPadding;
    // With List the sum replaces the common width, so a short caption can make a button narrower
    // than its neighbours. A 40-pixel caption with 16-pixel images gives 48 + 20 = 68; without
    // List it gives max(23, 48) = 48 when FButtonWidth is no larger.
    w = FList ? text + (FImages ? FImages->Width() + 4 : 0) : std::max(w, text);
  }
  if (b->Style() == tbsDropDown) w += kArrowPart;
  return static_cast<int>(std::min<long long>(w, 32767));
}

// Works out the rectangles without moving anything, so ArrangeButtons can apply them and
// CheckCaches can compare against them. Hidden buttons and those past kMaxButtons keep a
// value-initialised rectangle, which callers must skip.
std::vector<TRect> TToolBar::ComputePlaces(int* rows) const {
  const TRect area = AlignRect();
  std::vector<TRect> places(FButtons.size());
  const int bh = EffectiveButtonHeight();
  long long x = static_cast<long long>(area.Left) + FIndent, y = area.Top;
  int n = 1;
  bool any = false;
  for (std::size_t i = 0; i < FButtons.size() && i < static_cast<std::size_t>(kMaxButtons); ++i) {
    const TToolButton* b = FButtons[i];
    if (!b->Visible()) continue;
    const int w = ButtonExtent(b);
    // The flag any is false at the start of a row, so a button wider than the bar stays there
    // instead of wrapping again and leaving an empty row. With Right at 50 and no indent, buttons
    // 23 wide sit at 0 and 23; the third would end at 69 and starts the next row.
    if (FWrapable && any && x + w > area.Right) {
      x = static_cast<long long>(area.Left) + FIndent;
      y += bh;
      ++n;
    }
    // The cap leaves 32767 of headroom, the largest width ButtonExtent computes, for the additions
    // that make the right and bottom sides.
    const int top = static_cast<int>(std::min<long long>(y, INT32_MAX - 32767));
    const int left = static_cast<int>(std::min<long long>(x, INT32_MAX - 32767));
    places[i] = TRect{left, top, left + w, top + bh};
    x += w;
    any = true;
    // A forced break after the last button is ignored, as it would add a row with nothing in it
    // and make an auto-sized bar too tall.
    if (b->Wrap() && i + 1 < FButtons.size()) {
      x = static_cast<long long>(area.Left) + FIndent;
      y += bh;
      ++n;
      any = false;
    }
  }
  if (rows) *rows = n;
  return places;
}

void TToolBar::ArrangeButtons() {
  // The SetBounds on the bar below can come back here through Resize; FArranging stops that second
  // pass. While loading, Loaded does the work at the end.
  if (Loading() || Destroying() || FArranging) return;
  FArranging = true;
  const std::vector<TRect> places = ComputePlaces(&FRows);
  for (std::size_t i = 0; i < FButtons.size() && i < places.size(); ++i) {
    TToolButton* b = FButtons[i];
    if (!b->Visible() || i >= static_cast<std::size_t>(kMaxButtons)) continue;
    const TRect& r = places[i];
    // Tells the button's own SetBounds that the bar is moving it; without the flag each placement
    // would ask for another arrangement.
    b->FPlacing = true;
    b->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    b->FPlacing = false;
  }
  if (FAutoSize && Align() != alLeft && Align() != alRight) {
    const TRect area = AlignRect();
    // Rows times button height, plus the top and bottom edges: two rows of 22 with a top edge give
    // 46. Changing just the height leaves the row breaks as they are, since those depend on the
    // width.
    const long long h = static_cast<long long>(FRows) * EffectiveButtonHeight() + area.Top + (Height() - area.Bottom);
    SetBounds(Left(), Top(), Width(), static_cast<int>(std::min<long long>(h, 32767)));
  }
  FArranging = false;
}

void TToolBar::Loaded() {
  TCustomControl::Loaded();
  // The order of the buttons is the order of their stored places: row by row, left to right.
  std::stable_sort(FButtons.begin(), FButtons.end(), [](const TToolButton* a, const TToolButton* b) {
    // Buttons with equal places keep the order in which they were inserted, because the sort is
    // stable.
    return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
  });
  // Requests made during loading returned at once, so this is the first real arrangement.
  ArrangeButtons();
}

void TToolBar::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  if (Loading()) return;
  int rows = 0;
  const std::vector<TRect> places = ComputePlaces(&rows);
  for (std::size_t i = 0; i < FButtons.size() && i < static_cast<std::size_t>(kMaxButtons); ++i)
    if (FButtons[i]->Visible() && FButtons[i]->BoundsRect() != places[i])
      out.push_back(Name() + ": button " + FButtons[i]->Name() + " is not where the bar would place it");
}

// A group is the unbroken run of grouped check buttons around b; a separator or any other button
// ends it. The others in the run come up, and b is left as SetDown has just set it. A button that
// is not in the list changes nothing.
void TToolBar::GroupDown(TToolButton* b) {
  auto it = std::find(FButtons.begin(), FButtons.end(), b);
  if (it == FButtons.end()) return;
  auto member = [](const TToolButton* t) { return t->Grouped() && t->Style() == tbsCheck; };
  auto first = it;
  while (first != FButtons.begin() && member(*(first - 1))) --first;
  auto last = it;
  while (last + 1 != FButtons.end() && member(*(last + 1))) ++last;
  for (auto k = first; k <= last; ++k)
    if (*k != b && (*k)->FDown) {
      (*k)->FDown = false;
      (*k)->Invalidate();
    }
}

void TToolBar::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  const int w = Width(), h = Height();
  const gfx::Color sh = ColorToRGB(clBtnShadow), hi = ColorToRGB(clBtnHighlight);
  if ((FEdgeBorders >> ebTop) & 1) {
    p.drawHLine(0, w - 1, 0, sh);
    p.drawHLine(0, w - 1, 1, hi);
  }
  if ((FEdgeBorders >> ebBottom) & 1) {
    p.drawHLine(0, w - 1, h - 2, sh);
    p.drawHLine(0, w - 1, h - 1, hi);
  }
  // The side edges are drawn after the top and bottom ones, so their lines take the corners.
  if ((FEdgeBorders >> ebLeft) & 1) {
    p.drawVLine(0, 0, h - 1, sh);
    p.drawVLine(1, 0, h - 1, hi);
  }
  if ((FEdgeBorders >> ebRight) & 1) {
    p.drawVLine(w - 2, 0, h - 1, sh);
    p.drawVLine(w - 1, 0, h - 1, hi);
  }
}

}  // namespace vcl
