// TListView: painting the items on screen in each view style, and the report's header.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/gfx/text/layout.h"
#include "vcl/imglist.h"
#include "vcl/look.h"

namespace vcl {

namespace {
constexpr int kCheck = 13;
constexpr int kTextPad = 2;  // around a caption's highlight
// ComputeLayout reserves height for the same two lines when WrapText is on, so raise both
// together.
constexpr std::size_t kIconCaptionLines = 2;

// A classic check box: a sunken square on the window colour, a tick when checked.
void PaintCheck(gfx::Painter& p, int x, int y, bool checked) {
  const gfx::Rect r = gfx::Rect::fromXYWH(x, y, kCheck, kCheck);
  look::SunkenEdge(p, r);
  p.fillRect(r.inflated(-2), ColorToRGB(clWindow));
  if (!checked) return;
  const gfx::Color ink = ColorToRGB(clWindowText);
  // The tick: down from (3,5) to (5,7), then up to (9,3), three pixels thick.
  for (int k = 0; k < 3; ++k) {
    p.drawLine({x + 3, y + 5 + k}, {x + 5, y + 7 + k}, ink);
    p.drawLine({x + 5, y + 7 + k}, {x + 9, y + 3 + k}, ink);
  }
}

void TextIn(TCanvas& c, const TRect& r, std::string_view text, TAlignment a, TColor colour) {
  // Nothing fits an empty or inverted rectangle, which a narrow column yields once images and
  // margins are taken off.
  if (r.Right <= r.Left) return;
  const int tw = c.TextWidth(text);
  int x = r.Left;
  // Text wider than the rectangle starts at its left edge in all alignments, so its beginning
  // stays readable. In 100 to 150, a 30 pixel text starts at 120 when right-aligned and at 110
  // when centred; an 80 pixel one starts at 100.
  if (a == taRightJustify) x = std::max(r.Left, static_cast<int>(r.Right - tw));
  else if (a == taCenter) x = std::max(r.Left, static_cast<int>(r.Left + (r.Width() - tw) / 2));
  // A fixed sample gives the height, so captions line up across a row whatever letters they hold.
  const int th = c.TextHeight("Ag");
  // A clear brush lets the highlight under the text show. It stays clear afterwards, which is why
  // PaintItem sets it back to solid before calling a handler.
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetColor(colour);
  c.TextRect(r, x, r.Top + static_cast<int>((r.Height() - th) / 2), text);
}
}  // namespace

void TListView::PaintHeader(TCanvas& c, const Layout& l) {
  const auto& rights = ColumnRights();
  gfx::Painter::Saver save(*c.Painter());
  c.Painter()->intersectClip(gfx::Rect{0, 0, l.areaW, l.headerH});
  int left = 0;
  for (int i = 0; i < static_cast<int>(rights.size()); ++i) {
    const TListColumn* col = FColumns->Items(i);
    const TRect r{left - FScrollX, 0, rights[static_cast<std::size_t>(i)] - FScrollX, l.headerH};
    // Moved on before the skip below, so a column that is not drawn still sets where the next one
    // starts.
    left = rights[static_cast<std::size_t>(i)];
    if (r.Right <= 0 || r.Left >= l.areaW || r.Right <= r.Left) continue;
    // The section looks pressed only while the mouse is held inside it, and not during a resize.
    const bool pressed = FHeaderDrag.Active() && !FHeaderDrag.resizing && FHeaderDrag.section == i && FHeaderDrag.inside;
    PaintHeaderButton(c, r, col->Caption(), col->Alignment(), pressed, ImagesFor(false), col->ImageIndex());
  }
  // A blank section fills the header from the last column to the edge of the area.
  if (left - FScrollX < l.areaW)
    PaintHeaderButton(c, TRect{left - FScrollX, 0, l.areaW, l.headerH}, {}, taLeftJustify, false, nullptr, -1);
}

void TListView::PaintReportRow(TCanvas& c, TListItem* item, int, const TRect& row, bool selected, bool focused) {
  gfx::Painter& p = *c.Painter();
  const auto& rights = ColumnRights();
  // Both rights[0] and rights.back() are read below, so a report without columns stops here.
  if (rights.empty()) return;
  const TCustomImageList* small = ImagesFor(false);
  const auto* state = dynamic_cast<const TCustomImageList*>(StateImages());
  const bool active = Focused();
  // Without the focus a selected row is filled in the button colour, and its text keeps the normal
  // colour to stay readable on it.
  const gfx::Color hi = ColorToRGB(active ? clHighlight : clBtnFace);
  const TColor text = selected && active ? clHighlightText : clWindowText;
  // The first column: check box, state image, small image, caption.
  int x = row.Left + 2;
  const int right0 = row.Left + rights[0];
  gfx::Painter::Saver save(p);
  {
    gfx::Painter::Saver first(p);
    // This clip keeps a wide image or caption inside the first column. Its own saver ends with the
    // block, so the sub-items are not cut by it.
    p.intersectClip(gfx::Rect{row.Left, row.Top, right0, row.Bottom});
    if (FCheckboxes) {
      PaintCheck(p, x, row.Top + static_cast<int>((row.Height() - kCheck) / 2), item->Checked());
      x += kCheck + 4;
    }
    // An item without a state image leaves no gap, so its caption starts further left than that of
    // one with it. The small image's width is stepped over for every item.
    if (state && item->StateIndex() >= 0) {
      state->Draw(c, x, row.Top + static_cast<int>((row.Height() - state->Height()) / 2), item->StateIndex());
      x += state->Width() + 2;
    }
    if (small) {
      small->Draw(c, x, row.Top + static_cast<int>((row.Height() - small->Height()) / 2), item->ImageIndex());
      x += small->Width() + 2;
    }
    const int tw = c.TextWidth(item->Caption());
    // With row select the box reaches the row's end, but the clip shows only the part in the first
    // column. Otherwise it hugs the caption: x = 40, a 60 pixel text and right0 = 90 give min(104,
    // 90) = 90.
    const TRect box = FRowSelect ? TRect{x, row.Top, std::max(row.Right, row.Left + rights.back()), row.Bottom}
                                 : TRect{x, row.Top, std::min(x + tw + 2 * kTextPad, right0), row.Bottom};
    if (FRowSelect) p.intersectClip(gfx::Rect{row.Left, row.Top, box.Right, row.Bottom});
    if (selected) p.fillRect(box.ToGfx(), hi);
    // Flipping all the colour bits makes the focus frame stand out against the highlight.
    if (!FRowSelect && focused) look::FocusRect(p, box.ToGfx(), ColorToRGB(clHighlight) ^ 0xFFFFFFu);
    TextIn(c, TRect{x + kTextPad, row.Top, right0 - 2, row.Bottom}, item->Caption(), FColumns->Items(0)->Alignment(), text);
  }
  // The rest of the bar lies outside the first column's clip, so it is filled here, and before the
  // sub-items, whose text it would otherwise cover.
  if (FRowSelect && selected) p.fillRect(gfx::Rect{right0, row.Top, row.Left + rights.back(), row.Bottom}, hi);
  // Sub-items take the highlight text colour only when the bar really runs under them.
  const TColor subText = FRowSelect && selected && active ? clHighlightText : clWindowText;
  for (int j = 1; j < static_cast<int>(rights.size()); ++j) {
    const TRect cell{row.Left + rights[static_cast<std::size_t>(j) - 1], row.Top,
                     row.Left + rights[static_cast<std::size_t>(j)], row.Bottom};
    // Column j shows sub-item j - 1. An item may have fewer sub-items than there are columns, and
    // the remaining cells stay blank.
    if (cell.Right <= cell.Left || j - 1 >= item->SubItems()->Count()) continue;
    gfx::Painter::Saver sub(p);
    p.intersectClip(cell.ToGfx());
    int sx = cell.Left + 6;
    if (small && item->SubItemImages(j - 1) >= 0) {
      small->Draw(c, sx, cell.Top + static_cast<int>((cell.Height() - small->Height()) / 2), item->SubItemImages(j - 1));
      sx += small->Width() + 2;
    }
    TextIn(c, TRect{sx, cell.Top, cell.Right - 6, cell.Bottom}, item->SubItems()->Get(j - 1),
           FColumns->Items(j)->Alignment(), subText);
  }
  // Drawn last, so that no cell's text or image covers the frame.
  if (FRowSelect && focused) look::FocusRect(p, gfx::Rect{row.Left, row.Top, row.Left + rights.back(), row.Bottom},
                                             ColorToRGB(clHighlight) ^ 0xFFFFFFu);
}

void TListView::PaintItem(TCanvas& c, int index, const TRect& cell, const Layout&) {
  TListItem* item = FItems->Item(index);
  // With FHideSelection the marks vanish while the list lacks the focus; otherwise they stay, in
  // the paler fill.
  const bool selected = IsSelected(index) && (Focused() || !FHideSelection);
  const bool focused = index == FFocus && Focused();
  if (OnCustomDrawItem.Assigned()) {
    // The handler finds the canvas ready with the list's colour and font.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.Font()->Assign(&EffectiveFont());
    bool defaultDraw = true;
    const TCustomDrawState st = static_cast<TCustomDrawState>((selected ? cdsSelected : 0) | (focused ? cdsFocused : 0) |
                                                              (item->Checked() ? cdsChecked : 0));
    OnCustomDrawItem(this, item, st, defaultDraw);
    // The handler has drawn everything itself. Grid lines still come on top, as Paint adds them
    // after the items.
    if (!defaultDraw) return;
  }
  // Set again because the handler, or TextIn for the item before, may have changed the canvas
  // font.
  c.Font()->Assign(&EffectiveFont());
  if (FViewStyle == vsReport) return PaintReportRow(c, item, index, cell, selected, focused);
  gfx::Painter& p = *c.Painter();
  gfx::Painter::Saver save(p);
  p.intersectClip(cell.ToGfx());
  const bool active = Focused();
  const gfx::Color hi = ColorToRGB(active ? clHighlight : clBtnFace);
  const TColor text = selected && active ? clHighlightText : clWindowText;
  const int tw = c.TextWidth(item->Caption());
  if (FViewStyle == vsIcon) {
    const TCustomImageList* large = ImagesFor(true);
    // The fallback of 32 must match ComputeLayout, which sized the cell with it.
    const int iw = large ? large->Width() : 32, ih = large ? large->Height() : 32;
    if (large) large->Draw(c, cell.Left + static_cast<int>((cell.Width() - iw) / 2), cell.Top + 2, item->ImageIndex());
    // The caption under the image, centred; with WrapText in up to two lines at the cell's width.
    const auto font = EffectiveFont().Handle();
    // A 75 pixel cell leaves 75 - 2 - 4 = 69 for text.
    const int room = std::max(static_cast<int>(cell.Width()) - 2 - 2 * kTextPad, 1);
    const int lineH = font->lineHeight();
    std::vector<std::shared_ptr<const gfx::text::Line>> lines;
    // Lines after the second are dropped. Without wrapping there is one line, which the clip below
    // cuts if it is too long.
    if (FIconOptions->WrapText() && tw > room) {
      const gfx::text::Paragraph para(*font, item->Caption(), room);
      for (const auto& l : para.lines()) {
        if (lines.size() == kIconCaptionLines) break;
        lines.push_back(l.line);
      }
    } else {
      lines.push_back(gfx::text::Line::make(*font, item->Caption()));
    }
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, std::min(l->advance(), room));
    const int w = widest + 2 * kTextPad;
    const int bx = cell.Left + static_cast<int>((cell.Width() - w) / 2);
    const int top = cell.Top + ih + 4;
    const TRect box{bx, top, bx + w, top + static_cast<int>(lines.size()) * lineH + 2};
    if (selected) p.fillRect(box.ToGfx(), hi);
    if (focused) look::FocusRect(p, box.ToGfx(), ColorToRGB(clHighlight) ^ 0xFFFFFFu);
    gfx::Painter::Saver clip(p);
    p.intersectClip(TRect{box.Left + kTextPad, box.Top, box.Right - kTextPad, box.Bottom}.ToGfx());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The width is capped at the room, so an overlong line starts at the left of the box and
      // loses only its end, rather than being centred off both sides.
      const int lw = std::min(lines[k]->advance(), room);
      p.drawLine(*lines[k], cell.Left + static_cast<int>((cell.Width() - lw) / 2), top + 1 + static_cast<int>(k) * lineH,
                 ColorToRGB(text));
    }
    return;
  }
  // These steps must add up as in ComputeListCellWidth, which sized the cell from them.
  int x = cell.Left + 2;
  if (FCheckboxes) {
    PaintCheck(p, x, cell.Top + static_cast<int>((cell.Height() - kCheck) / 2), item->Checked());
    x += kCheck + 4;
  }
  if (const auto* state = dynamic_cast<const TCustomImageList*>(StateImages()); state && item->StateIndex() >= 0) {
    state->Draw(c, x, cell.Top + static_cast<int>((cell.Height() - state->Height()) / 2), item->StateIndex());
    x += state->Width() + 2;
  }
  if (const TCustomImageList* small = ImagesFor(false)) {
    small->Draw(c, x, cell.Top + static_cast<int>((cell.Height() - small->Height()) / 2), item->ImageIndex());
    x += small->Width() + 2;
  }
  // The cap matters where the cell was not sized from this caption, as in a virtual list with its
  // fixed width.
  const TRect box{x, cell.Top, std::min(x + tw + 2 * kTextPad, cell.Right), cell.Bottom};
  if (selected) p.fillRect(box.ToGfx(), hi);
  if (focused) look::FocusRect(p, box.ToGfx(), ColorToRGB(clHighlight) ^ 0xFFFFFFu);
  TextIn(c, TRect{x + kTextPad, cell.Top, cell.Right, cell.Bottom}, item->Caption(), taLeftJustify, text);
}

// Only the items in the visible range are drawn (and, in a virtual list, asked for).
void TListView::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const Layout& l = CurrentLayout();
  const Range r = VisibleRange();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  // The corner between two bars.
  if (l.vbar && l.hbar) p.fillRect(gfx::Rect{l.areaW, l.headerH + l.areaH, ClientWidth(), ClientHeight()}, ColorToRGB(clBtnFace));
  if (l.headerH > 0) PaintHeader(c, l);
  gfx::Painter::Saver save(p);
  // The range includes a line that may be only partly in view; the clip keeps it off the header
  // and the bars.
  p.intersectClip(ItemArea().ToGfx());
  for (int i = r.first; i <= r.last; ++i) PaintItem(c, i, ItemRect(i), l);
  if (FGridLines && FViewStyle == vsReport) {
    const gfx::Color grid = ColorToRGB(clBtnFace);
    const auto& rights = ColumnRights();
    const int bottom = l.headerH + l.areaH;
    // Rows scroll by whole lines, so the grid does not depend on FScrollLine. With a header of 17
    // and rows of 18, lines fall on 34, 52 and so on, each a row's last pixel, also below the last
    // item.
    for (int y = l.headerH + l.cellH - 1; y < bottom; y += l.cellH) p.drawHLine(0, l.areaW - 1, y, grid);
    for (int x : rights)
      if (x - FScrollX - 1 >= 0 && x - FScrollX - 1 < l.areaW) p.drawVLine(x - FScrollX - 1, l.headerH, bottom - 1, grid);
  }
}

}  // namespace vcl
