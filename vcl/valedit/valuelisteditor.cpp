// TValueListEditor: a two-column grid over the "key=value" lines of a string list.
#include <algorithm>

#include "vcl/base/scoped.h"
#include "vcl/look.h"
#include "vcl/valedit.h"

namespace vcl {

namespace {
// Takes a bit position, not a mask: the set 5 (binary 101) has members 0 and 2.
bool Has(std::uint32_t set, int k) { return (set >> k) & 1; }

// A line's key and value: the text before the first '=' and after it.
std::pair<std::string, std::string> Split(const std::string& line) {
  // Later '=' signs stay in the value: "a=b=c" gives "a" and "b=c". A line with no '=' is all key,
  // with an empty value.
  const auto eq = line.find('=');
  if (eq == std::string::npos) return {line, {}};
  return {line.substr(0, eq), line.substr(eq + 1)};
}
}  // namespace

TValueListEditor::TValueListEditor(TComponent* AOwner)
    : TCustomGrid(AOwner), FStrings(std::make_unique<TStringList>()), FTitleCaptions(std::make_unique<TStringList>()) {
  FTitleCaptions->Add("Key");
  FTitleCaptions->Add("Value");
  SetColCount(2);
  SetFixedCols(0);
  SetDefaultColWidth(150);
  SetDefaultRowHeight(18);
  SetOptions((1u << goFixedVertLine) | (1u << goFixedHorzLine) | (1u << goVertLine) | (1u << goHorzLine) |
             (1u << goColSizing) | (1u << goEditing) | (1u << goAlwaysShowEditor) | (1u << goThumbTracking));
  SetBounds(0, 0, 306, 300);
  // These handlers capture this, so the destructor has to detach them. They are attached after the
  // captions are filled, which is why StringsChanged() is called by hand below to give the grid
  // its first rows.
  FStrings->OnChanging = [this](TObject*) { OnStringsChanging(this); };
  FStrings->OnChange = [this](TObject*) { StringsChanged(); };
  FTitleCaptions->OnChange = [this](TObject*) { Invalidate(); };
  StringsChanged();
}

TValueListEditor::~TValueListEditor() {
  // Detached before the members are destroyed, so that no notification from the lists can reach an
  // editor that is partly gone.
  FStrings->OnChange = nullptr;
  FStrings->OnChanging = nullptr;
  FTitleCaptions->OnChange = nullptr;
}

// A row a line (one empty row for no lines), below the title row.
void TValueListEditor::StringsChanged() {
  const int rows = std::max(FStrings->Count(), 1) + TitleRows();
  // The order keeps the row count above the fixed rows at each step. With no lines, taking away a
  // single title row gives rows 1 against FixedRows() 1, so the fixed rows must drop to 0 first.
  if (rows > FixedRows()) {
    SetRowCount(rows);
    SetFixedRows(TitleRows());
  } else {
    SetFixedRows(TitleRows());
    SetRowCount(rows);
  }
  SizesChanged();
  Invalidate();
  // Held back during loading; Loaded() comes through here again after the inherited call.
  if (!Loading()) OnStringsChange(this);
}

void TValueListEditor::SetDisplayOptions(TDisplayOptions v) {
  // Bits above the lowest three are dropped. The title row may come or go with the options, so the
  // rows are counted again.
  FDisplayOptions = v & 7u;
  StringsChanged();
}

void TValueListEditor::Loaded() {
  TCustomGrid::Loaded();
  StringsChanged();
}

std::string TValueListEditor::Keys(int ARow) const {
  const int line = ARow - TitleRows();
  return line >= 0 && line < FStrings->Count() ? Split(FStrings->Get(line)).first : std::string();
}

std::string TValueListEditor::Values(const std::string& Key) const {
  // The first line with the key wins. An absent key and an empty value both give an empty string.
  for (int i = 0; i < FStrings->Count(); ++i) {
    auto [k, v] = Split(FStrings->Get(i));
    if (k == Key) return v;
  }
  return {};
}

void TValueListEditor::SetValues(const std::string& Key, const std::string& Value) {
  // Replaces the first match and leaves later duplicates alone. A bare line "a" matches the key
  // "a" too and becomes "a=value".
  for (int i = 0; i < FStrings->Count(); ++i)
    if (Split(FStrings->Get(i)).first == Key) return FStrings->Put(i, Key + "=" + Value);
  FStrings->Add(Key + "=" + Value);
}

std::string TValueListEditor::GetEditText(int ACol, int ARow) {
  const int line = ARow - TitleRows();
  std::string s;
  if (line >= 0 && line < FStrings->Count()) {
    auto kv = Split(FStrings->Get(line));
    s = ACol == 0 ? kv.first : kv.second;
  }
  OnGetEditText(this, ACol, ARow, s);
  return s;
}

void TValueListEditor::SetEditText(int ACol, int ARow, const std::string& Value) {
  const int line = ARow - TitleRows();
  if (line < 0) return;
  if (line >= FStrings->Count()) {
    if (Value.empty()) return;  // the empty row takes a line only once something is typed
    // Text typed in the key column becomes "text=", in the value column "=text".
    FStrings->Add(ACol == 0 ? Value + "=" : "=" + Value);
  } else {
    auto [k, v] = Split(FStrings->Get(line));
    // The other half of the line is kept: "a=1" with "b" typed as its key becomes "b=1".
    FStrings->Put(line, ACol == 0 ? Value + "=" + v : k + "=" + Value);
  }
  TCustomGrid::SetEditText(ACol, ARow, Value);
}

bool TValueListEditor::CanEditCell(int ACol, int ARow) const {
  return ARow >= TitleRows() && (ACol == 1 || Has(FKeyOptions, keyEdit));
}

bool TValueListEditor::CanSelectCell(int ACol, int) const {
  // keyEdit outweighs doKeyColFixed: a fixed key column can still be selected when its keys may be
  // edited.
  return ACol == 1 || !Has(FDisplayOptions, doKeyColFixed) || Has(FKeyOptions, keyEdit);
}

// The value column takes what the key column leaves of the width.
void TValueListEditor::SizesChanged() {
  // FResizing is set while the width changes, so a call that comes back here meanwhile returns at
  // once.
  if (!Has(FDisplayOptions, doAutoColResize) || FResizing || ColCount() < 2) return;
  base::ScopedChange resizing(FResizing, true);
  const int bar = VertScrollBar() && VertScrollBar()->Visible() ? 16 : 0;
  const int w = ClientWidth() - bar - ColWidths(0) - 2 * GridLineWidth();
  SetColWidths(1, std::max(w, 0));
}

void TValueListEditor::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  const int line = Row() - TitleRows();
  if (Key == VK_INSERT && Shift == 0 && Has(FKeyOptions, keyAdd)) {
    // Goes below the current line. In an empty list line + 1 is 1, which the clamp brings back to
    // 0.
    FStrings->Insert(std::clamp(line + 1, 0, FStrings->Count()), "=");
    // The count already includes the new line. The first line takes over the empty row, so the
    // selection moves down only when there were lines before.
    SetRow(Row() + (FStrings->Count() > 1 ? 1 : 0));
    Key = 0;
    return;
  }
  if (Key == VK_DELETE && Shift == ssCtrl && Has(FKeyOptions, keyDelete) && line >= 0 && line < FStrings->Count()) {
    // Closed while the line still exists; after the deletion the same row stands for the next
    // line, or for none.
    SetEditorMode(false);
    FStrings->Delete(line);
    Key = 0;
    return;
  }
  TCustomGrid::KeyDown(Key, Shift);
}

void TValueListEditor::DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state) {
  if (DefaultDrawing()) {
    const bool title = ARow < TitleRows();
    const bool keyFixed = !title && ACol == 0 && Has(FDisplayOptions, doKeyColFixed);
    if (keyFixed) {
      c.Painter()->fillRect(rect.ToGfx(), ColorToRGB(clBtnFace));
      if (rect.Width() > 1 && rect.Height() > 1)
        c.Painter()->bevelRing(rect.ToGfx(), ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow));
    }
    std::string s;
    if (title) s = ACol < FTitleCaptions->Count() ? FTitleCaptions->Get(ACol) : std::string();
    else if (const int line = ARow - TitleRows(); line < FStrings->Count()) {
      auto kv = Split(FStrings->Get(line));
      s = ACol == 0 ? kv.first : kv.second;
    }
    if (!s.empty()) {
      // The focused cell and a fixed key cell keep the normal text colour even when selected.
      const bool highlighted = (state & gdSelected) && !(state & gdFocused) && !keyFixed;
      c.Brush()->SetStyle(bsClear);
      c.Font()->SetColor(highlighted && !(state & gdFixed) ? clHighlightText : clWindowText);
      c.TextRect(rect, rect.Left + 2, rect.Top + 2, s);
    }
  }
  TCustomGrid::DrawCell(c, ACol, ARow, rect, state);
}

}  // namespace vcl
