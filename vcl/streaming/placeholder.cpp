// Stand-ins for classes the toolkit does not have.
#include "vcl/streaming/placeholder.h"

#include <algorithm>
#include <vector>

#include "vcl/graphics.h"
#include "vcl/streaming/registry.h"

namespace vcl {

namespace {
constexpr int kHatchStep = 8;  // pixels between the hatch's diagonal lines
// Both tables are positional: an entry's index is the enumeration ordinal in kAlignNames and the
// bit number in kAnchorNames, so reordering either changes what a description means.
const std::vector<std::string> kAlignNames = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
const std::vector<std::string> kAnchorNames = {"akLeft", "akTop", "akRight", "akBottom"};
}  // namespace

TPlaceholderControl::TPlaceholderControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TPlaceholderControl::SetStoredClass(std::string v) {
  FStoredClass = std::move(v);
  Invalidate();
}

// Turning the container state off restores the constructor's colours. The colour is set after the
// parent's is switched off, as in the constructor.
void TPlaceholderControl::SetContainer(bool v) {
  FContainer = v;
  SetParentColor(v);
  if (!v) SetColor(clBtnFace);
  Invalidate();
}

// An active index that matches no caption, such as -1, leaves every tab drawn at the back. An
// empty list brings the hatching back.
void TPlaceholderControl::SetTabs(std::vector<std::string> captions, int active) {
  FTabs = std::move(captions);
  FActiveTab = active;
  Invalidate();
}

// Tabs left to right, each as wide as its caption and 12 pixels more; the active one two
// pixels taller, open towards the page area below.
void TPlaceholderControl::PaintTabs(TCanvas& c, int w, int h) {
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(TRect{0, 0, w, h});
  TRect page{0, kTabHeight, w, h};
  c.Frame3D(page, clBtnHighlight, cl3DDkShadow, 1);
  c.Frame3D(page, cl3DLight, clBtnShadow, 1);
  c.Font()->SetColor(clBtnText);
  int x = 2;
  for (std::size_t i = 0; i < FTabs.size() && x < w; ++i) {
    const bool active = static_cast<int>(i) == FActiveTab;
    const int tw = c.TextWidth(FTabs[i]) + 12;
    // With x = 2 and a text width of 28, tw is 40: an inactive tab spans 2 to 42 from y = 2, the
    // active one 0 to 44 from y = 0.
    const int left = active ? x - 2 : x, right = active ? x + tw + 2 : x + tw, top = active ? 0 : 2;
    c.Brush()->SetColor(clBtnFace);
    // The active tab's ground reaches one pixel lower and so covers the page frame's top line,
    // which is what makes it look open.
    c.FillRect(TRect{left, top, right, kTabHeight + (active ? 1 : 0)});
    c.Pen()->SetColor(clBtnHighlight);
    c.MoveTo(left, kTabHeight + (active ? 1 : 0));
    c.LineTo(left, top);
    c.LineTo(right - 1, top);
    c.Pen()->SetColor(cl3DDkShadow);
    c.LineTo(right - 1, kTabHeight + (active ? 1 : 0));
    c.TextOut(x + 6, top + 3, FTabs[i]);
    x += tw;
  }
}

void TPlaceholderControl::SetText(const std::string& v) {
  FText = v;
  Invalidate();
}

// Diagonal hatching, a frame, and the class (and the stored caption or text) in the top-left
// corner on a plain ground, so that the label reads over the hatching.
void TPlaceholderControl::Paint() {
  if (FContainer) return;
  TCanvas& c = *Canvas();
  const int w = ClientWidth(), h = ClientHeight();
  if (!FTabs.empty()) return PaintTabs(c, w, h);
  c.Pen()->SetColor(clBtnShadow);
  // Along each line x + y equals d, clipped to the client area. For w = 100, h = 50 and d = 80 it
  // runs from (30, 50) to (81, -1); the end lies one step outside because LineTo leaves out its
  // last pixel.
  for (int d = kHatchStep; d < w + h; d += kHatchStep) {
    c.MoveTo(std::max(0, d - h), std::min(d, h));
    c.LineTo(std::min(d, w) + 1, std::max(0, d - w) - 1);
  }
  c.Brush()->SetColor(clBtnShadow);
  c.FrameRect(TRect{0, 0, w, h});
  std::string label = FStoredClass;
  const std::string& shown = Caption().empty() ? FText : Caption();
  if (!shown.empty()) label += " " + shown;
  const int tw = c.TextWidth(label), th = c.TextHeight(label);
  c.Brush()->SetColor(clBtnFace);
  // The ground starts inside the frame and is cut at its far edges, so a long label's ground never
  // paints over the frame.
  c.FillRect(TRect{1, 1, std::min(w - 1, tw + 5), std::min(h - 1, th + 3)});
  c.Font()->SetColor(clBtnText);
  c.TextOut(3, 2, label);
}

// c must not be null. For a placeholder the view points into its own string, so it ends with the
// object or the next SetStoredClass.
std::string_view StoredClassOf(const TComponent* c) {
  if (auto* p = dynamic_cast<const TPlaceholderControl*>(c)) return p->StoredClass();
  if (auto* p = dynamic_cast<const TPlaceholderComponent*>(c)) return p->StoredClass();
  return c->ClassName();
}

void RegisterPlaceholderClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterVclClasses();
  // The Anchors default 3 is bits 0 and 1, akLeft and akTop. It must equal FAnchors' initial
  // value, because an entry left out on writing is not applied on reading.
  RegisterClass<TPlaceholderControl, TControl>()
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlignNames, alNone)
      .Set("Anchors", &TPlaceholderControl::Anchors, &TPlaceholderControl::SetAnchors, kAnchorNames, 3)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .String("Text", &TPlaceholderControl::Text, &TPlaceholderControl::SetText)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
  // Left and Top have no stored default, so they are written even when 0.
  RegisterClass<TPlaceholderComponent, TComponent>()
      .Integer("Left", &TPlaceholderComponent::Left, &TPlaceholderComponent::SetLeft)
      .Integer("Top", &TPlaceholderComponent::Top, &TPlaceholderComponent::SetTop)
      .String("Caption", &TPlaceholderComponent::Caption, &TPlaceholderComponent::SetCaption);
}

}  // namespace vcl
