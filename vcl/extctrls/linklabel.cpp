// A label whose caption holds links.
#include <algorithm>

#include "vcl/access.h"
#include "vcl/base/keys.h"
#include "vcl/extctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/look.h"

namespace vcl {

namespace {
// Turns a caption into links that can be pointed at, clicked and stepped through by keyboard.
// Relayout parses the caption into runs, MakeLayout cuts these into measured pieces per line, and
// PieceRect places a piece in the client area. Painting, hit testing and the accessible bounds
// share that geometry, so they agree. Mouse and keyboard handlers keep the hot, focused and
// pressed links as indexes into the markup, and a chosen link goes through Activate to
// OnLinkClick.
constexpr TColor kLinkColor = clBlue;
constexpr TColor kHotColor = clRed;
// What is laid out of a caption: its first lines and bytes; the rest of a longer one is not
// drawn (nor measured, so a huge caption costs no more than this).
constexpr int kMaxLines = 4096;
constexpr std::size_t kMaxShownBytes = 64 * 1024;
}  // namespace

TCustomLinkLabel::TCustomLinkLabel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 53, 17);
  SetTabStop(true);
  SetColor(clBtnFace);
  SetParentColor(true);
  Relayout();
}

void TCustomLinkLabel::SetAutoSize(bool v) {
  FAutoSize = v;
  Relayout();
}

void TCustomLinkLabel::SetAlignment(TAlignment v) {
  // The layout holds no alignment; PieceRect applies it on use, so a repaint is enough.
  FAlignment = v;
  Invalidate();
}

// The runs cut at line breaks, each piece measured whole with the control's font.
TCustomLinkLabel::Layout TCustomLinkLabel::MakeLayout() const {
  Layout l;
  auto font = EffectiveFont().Handle();
  l.lineHeight = font->lineHeight();
  // There is at least one line, so an empty caption is still one line high and max_element below
  // has an entry to find.
  l.lineWidths.push_back(0);
  std::size_t budget = kMaxShownBytes;
  for (const TLinkMarkup::Run& r : FMarkup.runs) {
    if (budget == 0) break;
    std::string_view rest = r.text;
    if (rest.size() > budget) {
      // rest[cut] is the first byte left out; a UTF-8 continuation byte there means the cut splits
      // a character. If a two-byte character sits at 65535 and 65536, the cut moves from 65536 to
      // 65535 and drops it whole.
      std::size_t cut = budget;
      while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;  // a whole character
      rest = rest.substr(0, cut);
      budget = 0;
    } else {
      budget -= rest.size();
    }
    while (static_cast<int>(l.lineWidths.size()) <= kMaxLines) {
      const std::size_t nl = rest.find('\n');
      std::string_view part = rest.substr(0, nl);
      if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
      if (!part.empty()) {
        // The piece starts where its line ends so far: after plain text 30 wide, a link 20 wide
        // gets x 30 and the line grows to 50.
        Piece p{std::string(part), r.link, static_cast<int>(l.lineWidths.size()) - 1, l.lineWidths.back(),
                font->textWidth(part)};
        l.lineWidths.back() += p.width;
        l.pieces.push_back(std::move(p));
      }
      // Without a further break the line stays open, and the next run continues on it.
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
      l.lineWidths.push_back(0);
    }
  }
  l.width = *std::max_element(l.lineWidths.begin(), l.lineWidths.end());
  return l;
}

void TCustomLinkLabel::Relayout() {
  // Parsed first, because MakeLayout and LinkCount both read FMarkup.
  FMarkup = ParseLinkMarkup(Caption());
  FLayout = MakeLayout();
  // The new caption may hold fewer links. A hot or pressed index past the end is dropped, while
  // the focus falls back to the first link if there is one.
  if (FHot >= LinkCount()) FHot = -1;
  if (FFocusLink >= LinkCount()) FFocusLink = LinkCount() > 0 ? 0 : -1;
  if (FPressed >= LinkCount()) FPressed = -1;
  if (FAutoSize && !Loading())
    SetBounds(Left(), Top(), FLayout.width + 2, static_cast<int>(FLayout.lineWidths.size()) * FLayout.lineHeight + 2);
  Invalidate();
}

void TCustomLinkLabel::TextChanged() { Relayout(); }
void TCustomLinkLabel::FontChanged() { Relayout(); }

void TCustomLinkLabel::Loaded() {
  TCustomControl::Loaded();
  Relayout();
}

void TCustomLinkLabel::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  if (!(FLayout == MakeLayout())) out.push_back(Name() + ": the kept layout of the links differs from a fresh one");
}

TRect TCustomLinkLabel::PieceRect(const Piece& p) const {
  const int lw = FLayout.lineWidths[static_cast<std::size_t>(p.line)];
  int x0 = 1;
  if (FAlignment == taRightJustify) x0 = ClientWidth() - 1 - lw;
  if (FAlignment == taCenter) x0 = (ClientWidth() - lw) / 2;
  const int y = 1 + p.line * FLayout.lineHeight;
  return TRect{x0 + p.x, y, x0 + p.x + p.width, y + FLayout.lineHeight};
}

std::vector<TRect> TCustomLinkLabel::LinkRects(int i) const {
  std::vector<TRect> out;
  for (const Piece& p : FLayout.pieces)
    if (p.link == i && i >= 0) out.push_back(PieceRect(p));
  return out;
}

int TCustomLinkLabel::LinkAt(TPoint pt) const {
  for (const Piece& p : FLayout.pieces) {
    if (p.link < 0) continue;
    const TRect r = PieceRect(p);
    // Right and bottom are exclusive, so a point on the border of two touching pieces belongs to
    // one of them.
    if (pt.X >= r.Left && pt.X < r.Right && pt.Y >= r.Top && pt.Y < r.Bottom) return p.link;
  }
  return -1;
}

void TCustomLinkLabel::SetFocusedLink(int i) {
  // -1 is accepted and means no focused link.
  if (i < -1 || i >= LinkCount() || i == FFocusLink) return;
  FFocusLink = i;
  Invalidate();
}

void TCustomLinkLabel::Activate(int i) {
  // Mouse, keyboard and accessible actions all come through here, so this is where a disabled
  // label or an index that no longer exists is turned away.
  if (i < 0 || i >= LinkCount() || !Enabled()) return;
  const TLinkMarkup::Link& l = FMarkup.links[static_cast<std::size_t>(i)];
  const std::string target = l.target;  // the handler may change the caption
  OnLinkClick(this, target, l.type);
}

void TCustomLinkLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // A press beside the links stores -1, so its release activates nothing.
  FPressed = LinkAt(TPoint{X, Y});
  if (FPressed >= 0) SetFocusedLink(FPressed);
}

void TCustomLinkLabel::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int hot = LinkAt(TPoint{X, Y});
  if (hot != FHot) {
    FHot = hot;
    Invalidate();
  }
}

// A release over the link that was pressed chooses it.
void TCustomLinkLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Taken and cleared before the base call, so the press is over whatever that call runs.
  const int pressed = FPressed;
  FPressed = -1;
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft && pressed >= 0 && LinkAt(TPoint{X, Y}) == pressed) Activate(pressed);
}

void TCustomLinkLabel::MouseLeave() {
  if (FHot < 0) return;
  FHot = -1;
  Invalidate();
}

void TCustomLinkLabel::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Tested after the base call, so a key already set to 0 there does nothing here. Clearing Key
  // below marks it as used.
  if ((Key == VK_RETURN || Key == VK_SPACE) && !(Shift & (ssAlt | ssCtrl)) && FFocusLink >= 0) {
    Activate(FFocusLink);
    Key = 0;
  }
}

// Tab and Shift+Tab move among the links; past the last (or before the first) the focus
// leaves the label as usual.
bool TCustomLinkLabel::DialogKeyFromFocus(std::uint16_t Key, TShiftState Shift) {
  if (Key != VK_TAB || (Shift & (ssAlt | ssCtrl)) || !Focused()) return false;
  // With three links and the focus on 2, Tab gives 3 and returns false, which lets the focus move
  // on. With no focused link (-1), Tab goes to 0.
  const int to = FFocusLink + ((Shift & ssShift) ? -1 : 1);
  if (to < 0 || to >= LinkCount()) return false;
  SetFocusedLink(to);
  return true;
}

void TCustomLinkLabel::FocusChanged() {
  // The first entry picks the first link; later ones keep the link that was focused before.
  if (Focused() && FFocusLink < 0 && LinkCount() > 0) FFocusLink = 0;
  Invalidate();
}

// Plain text in the font's colour, links underlined in the link colour (the hot one in the
// hot colour), everything grey while disabled; the focused link framed while focused.
void TCustomLinkLabel::Paint() {
  TCanvas& c = *Canvas();
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(Color());
  c.FillRect(ClientRect());
  c.Brush()->SetStyle(bsClear);
  const TFont& f = EffectiveFont();
  const TRect clip = ClientRect();
  const int underline = f.Handle()->ascent() + 1;
  for (const Piece& p : FLayout.pieces) {
    // Assigned afresh for each piece, so a link's colour does not carry over to the plain text
    // after it.
    c.Font()->Assign(&f);
    if (p.link >= 0) c.Font()->SetColor(p.link == FHot ? kHotColor : kLinkColor);
    // Set after the link colour, so grey wins for links too.
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    const TRect r = PieceRect(p);
    // Pieces are stored in line order, so once one starts below the client area the rest do too.
    if (r.Top >= clip.Bottom) break;
    c.TextRect(clip, r.Left, r.Top, p.text);
    if (p.link >= 0 && r.Right > r.Left && r.Top + underline < clip.Bottom)
      c.Painter()->drawHLine(r.Left, r.Right - 1, r.Top + underline, ColorToRGB(c.Font()->Color()));
  }
  c.Brush()->SetStyle(bsSolid);
  if (!Focused() || FFocusLink < 0) return;
  // A link that spans lines gets one frame per piece. The frame's colour is the background
  // inverted: 0xF0F0F0 gives 0x0F0F0F.
  for (const TRect& r : LinkRects(FFocusLink))
    look::FocusRect(*c.Painter(), r.ToGfx(), ColorToRGB(Color()) ^ 0xFFFFFFu);
}

// A label whose parts are its links, each a button that activates it.
void TCustomLinkLabel::DescribeAccessible(access::Description& d) const {
  TCustomControl::DescribeAccessible(d);
  d.role = access::Role::Label;
  d.name = FMarkup.PlainText();
  d.text = access::Text{d.name, -1, 0, 0, {}, {}, {}};
  const gfx::Rect ca = ClientArea();
  // At most 64 links become parts, however many the caption holds; their part numbers start at 1.
  for (int i = 0; i < LinkCount() && i < 64; ++i) {
    access::Description part;
    part.part = 1 + i;
    part.id = Name() + ".Links[" + std::to_string(i) + "]";
    part.role = access::Role::PushButton;
    part.name = FMarkup.links[static_cast<std::size_t>(i)].text;
    part.description = FMarkup.links[static_cast<std::size_t>(i)].target;
    part.states.Set(access::State::Enabled, Enabled());
    part.states.Set(access::State::Sensitive, Enabled());
    part.states.Set(access::State::Visible);
    part.states.Set(access::State::Showing);
    part.states.Set(access::State::Focusable);
    part.states.Set(access::State::Focused, Focused() && i == FFocusLink);
    const std::vector<TRect> rs = LinkRects(i);
    // A link without a piece, such as one with empty text, gets no bounds, and one that spans
    // lines reports its first piece.
    if (!rs.empty()) part.bounds = access::ToScreen(*this, rs.front().ToGfx().translated(ca.left, ca.top));
    auto* self = const_cast<TCustomLinkLabel*>(this);
    // The action keeps the bare label pointer and the index; Activate checks the index again when
    // it runs.
    part.actions = {{"click", "Follows the link", [self, i] { self->Activate(i); }}};
    d.parts.push_back(std::move(part));
  }
}

}  // namespace vcl
