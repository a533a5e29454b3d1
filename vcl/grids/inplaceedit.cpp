// The grid's in-place editor: a borderless edit over the current cell, and the grid's side of
// it (opening, placing, handing the text on, closing).
#include <algorithm>

#include "vcl/base/scoped.h"
#include "vcl/base/text.h"
#include "vcl/grids.h"

namespace vcl {

namespace {
bool Has(TGridOptions o, TGridOption k) { return (o >> k) & 1; }
}  // namespace

TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : TEdit(grid), FGrid(grid) {
  SetBorderStyle(bsNone);
  SetAutoSize(false);
  SetTabStop(false);
  SetVisible(false);
  SetParent(grid);
}

void TInplaceEdit::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (FGrid->EditorKey(Key, Shift)) return;
  TEdit::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(char32_t& Key) {
  // Enter and Escape were the grid's in KeyDown; their characters type nothing.
  if (Key == U'\r' || Key == 0x1B) {
    Key = 0;
    return;
  }
  TEdit::KeyPress(Key);
}

// The focus gone elsewhere than the grid keeps the text and closes the editor.
void TInplaceEdit::FocusChanged() {
  TEdit::FocusChanged();
  if (!Focused() && !FGrid->Focused() && FGrid->EditorMode() && !Has(FGrid->Options(), goAlwaysShowEditor))
    FGrid->HideEditor();
  FGrid->Invalidate();
}

// ---- The grid's side ------------------------------------------------------------------------

bool TCustomGrid::CanEdit() const {
  return Has(FOptions, goEditing) && !Has(FOptions, goRowSelect) && FCol >= FFixedCols && FRow >= FFixedRows &&
         Enabled() && CanEditCell(FCol, FRow);
}

bool TCustomGrid::GridFocused() const { return Focused() || (FEditor && FEditor->Focused()); }

std::string TCustomGrid::GetEditText(int ACol, int ARow) {
  std::string s;
  OnGetEditText(this, ACol, ARow, s);
  return s;
}

void TCustomGrid::SetEditText(int ACol, int ARow, const std::string& Value) { OnSetEditText(this, ACol, ARow, Value); }

void TCustomGrid::SetEditorMode(bool v) {
  if (v == FEditorMode) return;
  if (v) ShowEditor(nullptr);
  else HideEditor();
}

// Opens the editor on the current cell with its text, all of it selected, or with a typed
// start (initial) that replaces it, the caret after it.
void TCustomGrid::ShowEditor(const std::string* initial) {
  if (!CanEdit() || Loading() || Destroying()) return;
  if (!FEditor) {
    FEditor = new TInplaceEdit(this);
    FEditor->OnChange = MakeEvent(this, &TCustomGrid::EditorChanged);
  }
  FEditorMode = true;
  FEditorOriginal = GetEditText(FCol, FRow);
  {
    base::ScopedChange syncing(FEditorSyncing, true);
    FEditor->SetText(initial ? *initial : FEditorOriginal);
  }
  PlaceEditor();
  // Focused first: an edit that takes the focus selects all of its text.
  if (FEditor->Visible() && GridFocused() && FEditor->CanFocus()) FEditor->SetFocus();
  if (initial) {
    FEditor->SetSelStart(static_cast<std::int64_t>(initial->size()));
    if (*initial != FEditorOriginal) SetEditText(FCol, FRow, *initial);
  } else {
    FEditor->SelectAll();
  }
  Invalidate();
}

void TCustomGrid::HideEditor() {
  if (!FEditorMode) return;
  FEditorMode = false;
  if (FEditor->Focused() && CanFocus()) SetFocus();
  FEditor->SetVisible(false);
  Invalidate();
}

// Over the current cell inside its lines, cut at the bars; hidden while the cell is out of view.
void TCustomGrid::PlaceEditor() {
  if (!FEditor) return;
  const TRect r = CellRect(FCol, FRow);
  if (!FEditorMode || r == TRect{}) {
    if (FEditor->Focused() && CanFocus()) SetFocus();
    FEditor->SetVisible(false);
    return;
  }
  const int right = std::min(r.Right, GridWidth()), bottom = std::min(r.Bottom, GridHeight());
  FEditor->SetBounds(r.Left, r.Top, std::max(right - r.Left, 0), std::max(bottom - r.Top, 0));
  FEditor->SetVisible(true);
}

void TCustomGrid::EditorChanged(TObject*) {
  if (FEditorSyncing || !FEditorMode) return;
  SetEditText(FCol, FRow, FEditor->Text());
}

// Keys the editor hands back: Escape puts the cell's text back, Enter closes, the keys that
// leave the cell move the current cell (the editor follows or closes with it).
bool TCustomGrid::EditorKey(std::uint16_t& Key, TShiftState Shift) {
  const bool plain = (Shift & (ssCtrl | ssAlt)) == 0;
  switch (Key) {
    case VK_ESCAPE:
      if (!plain) return false;
      FEditor->SetText(FEditorOriginal);
      if (Has(FOptions, goAlwaysShowEditor)) FEditor->SelectAll();
      else HideEditor();
      Key = 0;
      return true;
    case VK_RETURN:
      if (!plain) return false;
      if (Has(FOptions, goAlwaysShowEditor)) FEditor->SelectAll();
      else HideEditor();
      Key = 0;
      return true;
    case VK_LEFT:
    case VK_RIGHT: {
      // Inside the text the caret moves; at its end the current cell does.
      if (Shift != 0 || FEditor->SelLength() != 0) return false;
      const std::int64_t at = FEditor->SelStart();
      const auto end = static_cast<std::int64_t>(FEditor->Text().size());
      if (Key == VK_LEFT ? at > 0 : at < end) return false;
      break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      if (!plain) return false;
      break;
    case VK_TAB:
      if (!Has(FOptions, goTabs)) return false;
      break;
    case VK_INSERT:
    case VK_DELETE: {
      // Offered to the grid (a subclass may add or remove rows with them), else the edit's.
      if (Shift != (Key == VK_INSERT ? 0 : ssCtrl)) return false;
      std::uint16_t k = Key;
      KeyDown(k, Shift);
      if (k != 0) return false;
      Key = 0;
      return true;
    }
    default:
      return false;
  }
  KeyDown(Key, Shift);
  return Key == 0;
}

void TCustomGrid::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  // A typed character opens the editor with it.
  if (Key < U' ' || Key == 0x7F || FEditorMode || !CanEdit()) return;
  std::string s;
  base::appendUtf8(s, Key);
  ShowEditor(&s);
  Key = 0;
}

void TCustomGrid::FocusChanged() {
  Invalidate();
  FClickArmed = false;
  if (Focused() && Has(FOptions, goAlwaysShowEditor)) {
    if (!FEditorMode) ShowEditor(nullptr);
    else if (FEditor && FEditor->Visible() && FEditor->CanFocus()) FEditor->SetFocus();
  }
}

}  // namespace vcl
