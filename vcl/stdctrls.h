#pragma once
// Labels and push buttons.
//   TCustomLabel, TLabel  text drawn on the parent, with alignment, word wrap and AutoSize
//   TButtonControl        the pressed state and keys of a push button
//   TButton               a windowed push button
//   TCustomCheckBox, TCheckBox  a box that is ticked, clear or greyed   (stdctrls/checkbox.cpp)
//   TRadioButton          one choice of several among its siblings        (stdctrls/radiobutton.cpp)
//   TCustomGroupBox, TGroupBox  an etched frame with a caption            (stdctrls/groupbox.cpp)
//   TStaticText           text in a window of its own, with an edge       (stdctrls/statictext.cpp)
//   TScrollBar            a scroll bar as a control of its own            (stdctrls/scrollbar.cpp)
//   TListBox, TComboBox   lists of strings to choose from           (stdctrls/listbox.h, combobox.h)
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls.h"
// The accelerators and the caption drawing the controls share: TAccelText, ParseAccel,
// IsAccel, DrawAccelText, DrawButtonCaption, DrawDisabledText.
#include "vcl/controls/autorepeat.h"
#include "vcl/controls/caption.h"

namespace vcl {

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// Text on its parent's surface. With AutoSize (the default) it takes the size of its text
// whenever the caption or the font changes: the width of the widest line and the height of
// its lines, or, with WordWrap, its own width and the height of the wrapped lines.
class TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel)
 public:
  explicit TCustomLabel(TComponent* AOwner);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);

  // The caption broken into the lines it is drawn in (at the given width when wrapping).
  std::vector<std::string> TextLines(int width) const;
  void Loaded() override;

  // With ShowAccelChar (the default) '&' marks the accelerator: Alt with it focuses
  // FocusControl.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* c);
  bool DialogChar(char32_t ch) override;
  ~TCustomLabel() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void ParentChanged() override;
  // Applies AutoSize; nothing while the control is being loaded.
  void AdjustBounds();

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  TWinControl* FFocusControl = nullptr;  // watched: null once that control is gone
  bool FAutoSize = true;
  bool FTransparent = false;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel {
  VCL_CLASS(TLabel)
 public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// A windowed control that is pressed and released like a button.
class TButtonControl : public TCustomControl {
  VCL_CLASS(TButtonControl)
 public:
  explicit TButtonControl(TComponent* AOwner);
  // Drawn down: held with the left button while the pointer is over it, or with Space while
  // it has the focus.
  bool Pressed() const { return FPress.Pressed(); }

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Space pressed pushes it down, Space released clicks it.
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override;
  // Alt with the caption's accelerator clicks it.
  bool DialogChar(char32_t ch) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void VisibleChanged() override;

 private:
  TButtonPress FPress;  // held with the left button or Space
};

// A push button: the classic raised face with its caption centred, sunken while held.
class TButton : public TButtonControl {
  VCL_CLASS(TButton)
 public:
  explicit TButton(TComponent* AOwner);
  bool Default() const { return FDefault; }
  void SetDefault(bool v) { FDefault = v; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int v) { FModalResult = v; }
  // Gives the form its ModalResult (a modal form closes with a result other than mrNone),
  // then runs OnClick.
  void Click() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  int FModalResult = 0;
  bool FDefault = false;
  bool FCancel = false;
};

// ---- Check boxes and radio buttons ---------------------------------------------------------
enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

// What check boxes and radio buttons share: the mark beside the caption (on the left with
// Alignment taRightJustify, the default, else on the right), drawn in its box of 13 pixels,
// the caption's focus rectangle, the press under the pointer and Space.
class TCheckControl : public TButtonControl {
  VCL_CLASS(TCheckControl)
 public:
  explicit TCheckControl(TComponent* AOwner);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  // Where the mark and the caption lie, in client coordinates.
  gfx::Rect MarkRect() const;
  gfx::Rect CaptionRect() const;

 protected:
  void Paint() override;
  virtual void PaintMark(gfx::Painter& p, const gfx::Rect& r) = 0;

 private:
  TAlignment FAlignment = taRightJustify;
  bool FWordWrap = false;
};

class TCustomCheckBox : public TCheckControl {
  VCL_CLASS(TCustomCheckBox)
 public:
  explicit TCustomCheckBox(TComponent* AOwner);
  // Checked is State == cbChecked; setting it sets State. A change of State repaints and,
  // unless the control is being loaded, runs OnClick.
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState v);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v) { FAllowGrayed = v; }
  // A click moves State on: clear, greyed (with AllowGrayed), ticked, clear.
  void Toggle();
  void Click() override;
  void ActionChanged() override;  // also takes the action's Checked, without a click
  bool PropertyFollowsAction(std::string_view name) const override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void PaintMark(gfx::Painter& p, const gfx::Rect& r) override;

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
  VCL_CLASS(TCheckBox)
 public:
  explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// Checked unchecks the radio buttons beside it (the same parent) and makes it their one tab
// stop; the arrow keys move to the next or previous radio button beside it and check it.
class TRadioButton : public TCheckControl {
  VCL_CLASS(TRadioButton)
 public:
  explicit TRadioButton(TComponent* AOwner);
  bool Checked() const { return FChecked; }
  void SetChecked(bool v);
  void Click() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void PaintMark(gfx::Painter& p, const gfx::Rect& r) override;

 private:
  bool FChecked = false;
};

// ---- Group boxes ---------------------------------------------------------------------------
// An etched frame with its caption in the top edge; children aligned inside the frame. Alt
// with the caption's accelerator focuses the first tab stop inside.
class TCustomGroupBox : public TCustomControl {
  VCL_CLASS(TCustomGroupBox)
 public:
  explicit TCustomGroupBox(TComponent* AOwner);
  TRect AlignRect() const override;
  bool DialogChar(char32_t ch) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
};

class TGroupBox : public TCustomGroupBox {
  VCL_CLASS(TGroupBox)
 public:
  explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

// ---- Static text ---------------------------------------------------------------------------
enum TStaticBorderStyle : std::uint8_t { sbsNone, sbsSingle, sbsSunken };

// A caption in a window of its own: a single black line or a sunken edge around it, AutoSize
// to its text, an accelerator that focuses FocusControl.
class TStaticText : public TCustomControl {
  VCL_CLASS(TStaticText)
 public:
  explicit TStaticText(TComponent* AOwner);
  ~TStaticText() override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle v);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* c);
  bool DialogChar(char32_t ch) override;
  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void AdjustBounds();

 private:
  int Edge() const { return FBorderStyle == sbsNone ? 0 : 1; }
  TWinControl* FFocusControl = nullptr;  // watched
  TAlignment FAlignment = taLeftJustify;
  TStaticBorderStyle FBorderStyle = sbsNone;
  bool FAutoSize = true;
  bool FShowAccelChar = true;
  bool FTransparent = false;
};

// ---- Scroll bars ---------------------------------------------------------------------------
enum TScrollCode : std::uint8_t {
  scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};
// Before a scroll: what moved and where it goes, which the handler may change.
using TScrollEvent = TEvent<TObject*, TScrollCode, int&>;

// A classic scroll bar: two arrow buttons, a dithered track and a raised thumb whose length
// shows PageSize (16 pixels when it is 0). Position runs from Min to Max - PageSize + 1
// (to Max with no page). Arrows, track and thumb by the mouse; arrow keys, Page Up/Down,
// Home and End from the keyboard. Every move runs OnScroll and then, when Position changed,
// OnChange. An arrow or the track held repeats its step, the track's until the thumb
// reaches the pointer.
class TScrollBar : public TCustomControl {
  VCL_CLASS(TScrollBar)
 public:
  explicit TScrollBar(TComponent* AOwner);
  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind v);  // swaps width and height, except while loading
  int Min() const { return FMin; }
  void SetMin(int v) { SetParams(FPosition, v, FMax); }
  int Max() const { return FMax; }
  void SetMax(int v) { SetParams(FPosition, FMin, v); }
  int Position() const { return FPosition; }
  void SetPosition(int v) { SetParams(v, FMin, FMax); }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int v);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int v) { FSmallChange = v; }
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int v) { FLargeChange = v; }
  // Min above Max is refused (EInvalidOperation-like EComponentError); Position is clamped.
  void SetParams(int APosition, int AMin, int AMax);
  // The largest Position.
  long long PositionLimit() const;

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

  // Parts, in client coordinates.
  struct Parts {
    gfx::Rect lineUp, lineDown, track, thumb;
  };
  Parts GetParts() const;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  bool TakesFocusOnClick() const override { return TabStop(); }
  void FocusChanged() override { Invalidate(); }
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  enum class Part : std::uint8_t { None, LineUp, LineDown, PageUp, PageDown, Thumb };
  Part PartAt(int x, int y) const;
  // Runs OnScroll with the proposed position, then moves there.
  void Scroll(TScrollCode code, long long pos);
  // The held arrow's or page's step, when the pointer is over that part.
  void StepHeld();
  int Along(int x, int y) const { return FKind == sbHorizontal ? x : y; }
  int FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0, FSmallChange = 1, FLargeChange = 1;
  TScrollBarKind FKind = sbHorizontal;
  Part FHeld = Part::None;
  bool FOverHeld = false;
  int FGrabOffset = 0;  // where in the thumb it was taken
  int FDownAt = 0;      // where in the track a page press was made
  int FPointX = 0, FPointY = 0;  // the pointer while a part is held
  TAutoRepeat FRepeat{kScrollRepeat};
};

// The letter case an edit or a combo box keeps its text in.
enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };

}  // namespace vcl

#include "vcl/stdctrls/listbox.h"
#include "vcl/stdctrls/combobox.h"
// The edit and the memo.
#include "vcl/stdctrls/edit.h"
