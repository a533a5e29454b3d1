// The memo: many lines, its Lines a string list that reads and changes them in place.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/base/scoped.h"
#include "vcl/gfx/text/layout.h"
#include "vcl/stdctrls.h"

namespace vcl {

// The memo's lines seen as a string list. A text that ends with a line break has an empty
// last line in the memo that the list does not count, as the classic memo's lines do.
class TMemoStrings : public TStrings {
  VCL_CLASS(TMemoStrings)
 public:
  explicit TMemoStrings(TMemo* m) : FMemo(m) {}
  int Count() const override {
    const auto& l = FMemo->FLines;
    return static_cast<int>(l.size() - (l.back().empty() ? 1 : 0));
  }
  const std::string& Get(int Index) const override {
    CheckIndex(Index, Count());
    return FMemo->FLines[static_cast<std::size_t>(Index)];
  }
  void Put(int Index, const std::string& S) override {
    CheckIndex(Index, Count());
    const auto i = static_cast<std::size_t>(Index);
    FMemo->ReplaceRange({i, 0}, {i, FMemo->FLines[i].size()}, S);
    Settle();
  }
  void Insert(int Index, const std::string& S) override {
    CheckIndex(Index, Count() + 1);
    if (static_cast<std::size_t>(Count()) >= TCustomEdit::kMaxLines)
      throw EEditError("a memo holds at most " + std::to_string(TCustomEdit::kMaxLines) + " lines");
    const auto i = static_cast<std::size_t>(Index);
    if (FMemo->FTotalBytes + S.size() > TCustomEdit::kMaxTextBytes)
      throw EEditError("a memo holds at most " + std::to_string(TCustomEdit::kMaxTextBytes) + " bytes");
    // A line and its break go in before line i (at the end: after the last counted line).
    if (i >= FMemo->FLines.size()) {
      const TCustomEdit::Pos end{i - 1, FMemo->FLines[i - 1].size()};
      FMemo->ReplaceRange(end, end, "\n" + S);
    } else {
      FMemo->ReplaceRange({i, 0}, {i, 0}, S + "\n");
    }
    Settle();
  }
  void Delete(int Index) override {
    CheckIndex(Index, Count());
    const auto i = static_cast<std::size_t>(Index);
    if (i + 1 < FMemo->FLines.size())
      FMemo->ReplaceRange({i, 0}, {i + 1, 0}, {});
    else if (i > 0)
      FMemo->ReplaceRange({i - 1, FMemo->FLines[i - 1].size()}, {i, FMemo->FLines[i].size()}, {});
    else
      FMemo->ReplaceRange({0, 0}, {0, FMemo->FLines[0].size()}, {});
    Settle();
  }
  void Clear() override { FMemo->ResetLines({}); }

 private:
  // Code changed the lines: the caret stays on a place that exists, the history goes.
  void Settle() {
    auto& m = *FMemo;
    auto clamp = [&](TCustomEdit::Pos& p) {
      p.line = std::min(p.line, m.FLines.size() - 1);
      p.col = std::min(p.col, m.FLines[p.line].size());
    };
    clamp(m.FCaret);
    clamp(m.FAnchor);
    m.FTopLine = std::min(m.FTopLine, m.FLines.size() - 1);
    m.ClearUndo();
  }
  TMemo* FMemo;
};

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLinesList(std::make_unique<TMemoStrings>(this)) {
  SetBounds(0, 0, 185, 89);
  SetAutoSize(false);
  SetAutoSelect(false);
}

TMemo::~TMemo() = default;

void TMemo::SetLines(const TStrings* v) { FLinesList->Assign(v); }

void TMemo::SetWordWrap(bool v) {
  FWordWrap = v;
  Invalidate();
}

void TMemo::SetScrollBars(TScrollStyle v) {
  if (v > ssBoth) return;
  FScrollBars = v;
  auto make = [this](TScrollBar*& bar, bool want, TScrollBarKind kind) {
    if (!want) {
      delete bar;
      bar = nullptr;
      return;
    }
    if (bar) return;
    bar = new TScrollBar(this);
    bar->SetKind(kind);
    bar->SetTabStop(false);
    bar->SetParent(this);
    bar->OnChange = [this, kind](TObject*) {
      if (FSyncing) return;
      if (kind == sbVertical) {
        SetTopLine(static_cast<std::size_t>(std::max(FVBar->Position(), 0)));
      } else {
        FScrollX = std::max(FHBar->Position(), 0);
        Invalidate();
      }
    };
  };
  make(FVBar, v == ssVertical || v == ssBoth, sbVertical);
  make(FHBar, v == ssHorizontal || v == ssBoth, sbHorizontal);
  PlaceBars();
  Invalidate();
}

void TMemo::Resize() {
  PlaceBars();
  TCustomEdit::Resize();
}

// The bars along the right and the bottom of the client area, 16 pixels thick.
void TMemo::PlaceBars() {
  constexpr int kBar = 16;
  const TRect c = ClientRect();
  FBarRight = FVBar ? kBar : 0;
  FBarBottom = FHBar ? kBar : 0;
  if (FVBar) FVBar->SetBounds(c.Right - kBar, 0, kBar, std::max(0, c.Bottom - FBarBottom));
  if (FHBar) FHBar->SetBounds(0, c.Bottom - kBar, std::max(0, c.Right - FBarRight), kBar);
  ViewChanged();
}

void TMemo::ViewChanged() {
  if (FSyncing || Destroying() || (!FVBar && !FHBar)) return;
  base::ScopedChange syncing(FSyncing, true);
  if (FVBar) {
    const int last = static_cast<int>(std::min<std::size_t>(LineCount() - 1, INT32_MAX / 2));
    const int page = static_cast<int>(std::min<std::size_t>(VisibleLines(), INT32_MAX / 2));
    FVBar->SetParams(0, 0, last + page - 1);
    FVBar->SetPageSize(page);
    FVBar->SetLargeChange(std::max(page - 1, 1));
    FVBar->SetPosition(static_cast<int>(std::min<std::size_t>(TopLine(), INT32_MAX / 2)));
  }
  if (FHBar) {
    // The widest of the lines that show, as far as it reaches.
    int widest = 0;
    const std::size_t n = VisibleLines() + 1;
    for (std::size_t i = TopLine(); i < LineCount() && i < TopLine() + n; ++i)
      widest = std::max(widest, ShownLine(i).line->advance() + FScrollX);
    const int width = static_cast<int>(std::max<long long>(TextRect().Width(), 1));
    FHBar->SetParams(0, 0, std::max(widest, width) - 1);
    FHBar->SetPageSize(width);
    FHBar->SetLargeChange(std::max(width / 2, 1));
    FHBar->SetPosition(FScrollX);
  }
}

void TMemo::SetAlignment(TAlignment v) {
  if (v > taCenter) return;
  FAlignment = v;
  Invalidate();
}

bool TMemo::MouseWheel(TShiftState, int Notches, TPoint, bool Horizontal) {
  if (Horizontal) return false;
  const long long top = static_cast<long long>(TopLine()) + 3LL * Notches;
  SetTopLine(static_cast<std::size_t>(std::clamp<long long>(top, 0, static_cast<long long>(LineCount()) - 1)));
  return true;
}

// Up, Down, Page Up and Page Down keep the caret's x; Enter and Tab type when wanted.
void TMemo::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  const bool shift = Shift & ssShift;
  const std::size_t page = std::max<std::size_t>(VisibleLines() - 1, 1);
  std::size_t target = FCaret.line;
  switch (Key) {
    case VK_UP: target = FCaret.line > 0 ? FCaret.line - 1 : 0; break;
    case VK_DOWN: target = std::min(FCaret.line + 1, LineCount() - 1); break;
    case VK_PRIOR: target = FCaret.line > page ? FCaret.line - page : 0; break;
    case VK_NEXT: target = std::min(FCaret.line + page, LineCount() - 1); break;
    case VK_RETURN:
      if (!FWantReturns || (Shift & (ssCtrl | ssAlt)) || ReadOnly()) return TCustomEdit::KeyDown(Key, Shift);
      OnKeyDown(this, Key, Shift);
      if (Key == 0) return;
      InsertText("\n", false);
      Key = 0;
      return;
    case VK_TAB:
      if (!FWantTabs || (Shift & (ssCtrl | ssAlt | ssShift)) || ReadOnly()) return TCustomEdit::KeyDown(Key, Shift);
      OnKeyDown(this, Key, Shift);
      if (Key == 0) return;
      InsertText("\t", true);
      Key = 0;
      return;
    default:
      return TCustomEdit::KeyDown(Key, Shift);
  }
  if (Shift & (ssCtrl | ssAlt)) return TCustomEdit::KeyDown(Key, Shift);
  OnKeyDown(this, Key, Shift);
  if (Key == 0) return;
  if (FGoalX < 0) FGoalX = CaretRect().Left;
  const int goal = FGoalX;
  if (Key == VK_PRIOR) SetTopLine(TopLine() > page ? TopLine() - page : 0);
  if (Key == VK_NEXT) SetTopLine(std::min(TopLine() + page, LineCount() - 1));
  // Up and Down go by rows: within a wrapped line first.
  std::vector<Shown> rows = RowsOf(FCaret.line);
  std::size_t k = RowOf(rows, FCaret.col);
  if (Key == VK_UP && k > 0) {
    target = FCaret.line, --k;
  } else if (Key == VK_DOWN && k + 1 < rows.size()) {
    target = FCaret.line, ++k;
  } else if (target != FCaret.line) {
    rows = RowsOf(target);
    k = Key == VK_UP ? rows.size() - 1 : 0;
  } else {
    k = Key == VK_UP || Key == VK_PRIOR ? 0 : rows.size() - 1;  // at the top or the bottom: to its end
  }
  if (target != FCaret.line && k < rows.size() && rows.size() > 1 && Key != VK_UP && Key != VK_DOWN) k = 0;
  const Shown& sh = rows[std::min(k, rows.size() - 1)];
  const Pos p{target, sh.fromLine(sh.line->stopAt(goal - sh.x), FLines[target])};
  MoveCaret(p, shift);
  FGoalX = goal;
  Key = 0;
}

void TMemo::DescribeAccessible(access::Description& d) const { TCustomEdit::DescribeAccessible(d); }

}  // namespace vcl
