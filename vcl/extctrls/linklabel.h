#pragma once
// A label whose caption holds links. Included by vcl/extctrls.h.
//   TCustomLinkLabel, TLinkLabel  (extctrls/linklabel.cpp; its markup: extctrls/linkmarkup.h)
#include <string>
#include <vector>

#include "vcl/extctrls/linkmarkup.h"
#include "vcl/stdctrls.h"

namespace vcl {

// A click on a link, or Enter or Space on the focused one: its href (sltURL) or id (sltID).
using TSysLinkEvent = TEvent<TObject*, const std::string&, TSysLinkType>;

// The caption's text with its links drawn underlined in the link colour, the one under the
// pointer in the hot colour. The label is a tab stop: Tab and Shift+Tab move among its links
// before leaving it; the focused link has a focus rectangle. It never opens a link itself:
// OnLinkClick tells the program which one was chosen. With AutoSize it takes the size of its
// text. Line breaks in the caption start new lines.
class TCustomLinkLabel : public TCustomControl {
  VCL_CLASS(TCustomLinkLabel)
 public:
  explicit TCustomLinkLabel(TComponent* AOwner);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool UseVisualStyle() const { return FUseVisualStyle; }
  void SetUseVisualStyle(bool v) { FUseVisualStyle = v; }
  const TLinkMarkup& Markup() const { return FMarkup; }
  int LinkCount() const { return static_cast<int>(FMarkup.links.size()); }
  // The link under a point in client coordinates (-1: none), the one under the pointer, the
  // one with the focus.
  int LinkAt(TPoint p) const;
  int HotLink() const { return FHot; }
  int FocusedLink() const { return FFocusLink; }
  void SetFocusedLink(int i);
  // The rectangles a link's text is drawn in, in client coordinates (more than one when it
  // spans lines).
  std::vector<TRect> LinkRects(int i) const;
  TSysLinkEvent OnLinkClick;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseLeave() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  bool DialogKeyFromFocus(std::uint16_t Key, TShiftState Shift) override;
  void FocusChanged() override;
  void Loaded() override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

 private:
  // A piece of a run on one line, where it is drawn.
  struct Piece {
    std::string text;
    int link = -1;
    int line = 0, x = 0, width = 0;  // x from the line's start
    friend bool operator==(const Piece&, const Piece&) = default;
  };
  struct Layout {
    std::vector<Piece> pieces;
    std::vector<int> lineWidths;
    int width = 0, lineHeight = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  Layout MakeLayout() const;
  void Relayout();
  // A piece's rectangle in client coordinates, with the alignment applied.
  TRect PieceRect(const Piece& p) const;
  void Activate(int i);
  TLinkMarkup FMarkup;
  Layout FLayout;  // a cache of MakeLayout(), made again when the caption or the font changes
  TAlignment FAlignment = taLeftJustify;
  int FHot = -1;
  int FFocusLink = -1;
  int FPressed = -1;
  bool FAutoSize = true;
  bool FUseVisualStyle = false;
};

class TLinkLabel : public TCustomLinkLabel {
  VCL_CLASS(TLinkLabel)
 public:
  explicit TLinkLabel(TComponent* AOwner) : TCustomLinkLabel(AOwner) {}
};

}  // namespace vcl
