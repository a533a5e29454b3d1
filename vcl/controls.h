#pragma once
// Controls: bounds, parent, visibility, alignment, mouse, keyboard and focus, invalidation
// and painting.
//   TButtonPress     the pressed state of a push button under the pointer
//   TControl         every control: bounds, parent, look, mouse handlers
//   TGraphicControl  a control drawn on its parent's surface, with a canvas and Paint
//   TWinControl      a control with a window: children, alignment, invalidation, focus, keys
//   TCustomControl   a windowed control with a canvas and Paint
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/base/keys.h"
#include "vcl/base/pointer.h"
#include "vcl/classes.h"
#include "vcl/graphics.h"
#include "vcl/gfx/region.h"

namespace vcl {

class TControl;
// What a modal form ends with (a push button's ModalResult, ShowModal's answer).
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

class TWinControl;
class TCustomForm;
class TPopupMenu;
namespace access {
struct Description;
}

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
// Key is a virtual-key code (vcl/base/keys.h); a handler that sets it to 0 stops the key.
using TKeyEvent = TEvent<TObject*, std::uint16_t&, TShiftState>;
// One typed character; a handler that sets it to 0 stops it.
using TKeyPressEvent = TEvent<TObject*, char32_t&>;

enum TControlStyleFlag : std::uint32_t {
  csAcceptsControls = 1u << 0, csCaptureMouse = 1u << 1, csDesignInteractive = 1u << 2, csClickEvents = 1u << 3,
  csFramed = 1u << 4, csSetCaption = 1u << 5, csOpaque = 1u << 6, csDoubleClicks = 1u << 7,
  csFixedWidth = 1u << 8, csFixedHeight = 1u << 9, csNoDesignVisible = 1u << 10, csReplicatable = 1u << 11,
  csNoStdEvents = 1u << 12,
};
using TControlStyle = std::uint32_t;

// Anchors: the edges of the parent a control keeps its distance to when the parent is resized.
enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = std::uint8_t;  // bit k set: TAnchorKind k
constexpr TAnchors AnchorBit(TAnchorKind k) { return static_cast<TAnchors>(1u << k); }
constexpr TAnchors kDefaultAnchors = AnchorBit(akLeft) | AnchorBit(akTop);

// The smallest and largest size a control may take; 0 is no limit. Alignment, anchors, code and
// the window's own resizing all go through the control's SetBounds, which applies them.
class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints)
 public:
  explicit TSizeConstraints(TControl* control) : FControl(control) {}
  int MaxHeight() const { return FMaxHeight; }
  int MaxWidth() const { return FMaxWidth; }
  int MinHeight() const { return FMinHeight; }
  int MinWidth() const { return FMinWidth; }
  void SetMaxHeight(int v);
  void SetMaxWidth(int v);
  void SetMinHeight(int v);
  void SetMinWidth(int v);
  bool Empty() const { return !FMaxHeight && !FMaxWidth && !FMinHeight && !FMinWidth; }
  // A width and a height within the limits (a maximum below the minimum: the minimum wins).
  int ConstrainWidth(int w) const;
  int ConstrainHeight(int h) const;
  void Assign(const TPersistent* Source) override;

 private:
  void Changed();
  TControl* FControl;
  int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

// Four distances: a control's margins (used with AlignWithMargins, 3 pixels each by default)
// or a container's padding (0 by default), by which the room its aligned children share shrinks.
class TMargins : public TPersistent {
  VCL_CLASS(TMargins)
 public:
  TMargins(TControl* control, int initial, bool padding)
      : FControl(control), FLeft(initial), FTop(initial), FRight(initial), FBottom(initial), FPadding(padding) {}
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Right() const { return FRight; }
  int Bottom() const { return FBottom; }
  void SetLeft(int v) { Set(FLeft, v); }
  void SetTop(int v) { Set(FTop, v); }
  void SetRight(int v) { Set(FRight, v); }
  void SetBottom(int v) { Set(FBottom, v); }
  bool Equals(int v) const { return FLeft == v && FTop == v && FRight == v && FBottom == v; }
  void Assign(const TPersistent* Source) override;

 private:
  void Set(int& field, int v);
  TControl* FControl;
  int FLeft, FTop, FRight, FBottom;
  bool FPadding;
};

class TPadding : public TMargins {
  VCL_CLASS(TPadding)
 public:
  explicit TPadding(TControl* control) : TMargins(control, 0, true) {}
};

enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // controls use bsNone and bsSingle
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
enum TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };
enum THelpType : std::uint8_t { htKeyword, htContext };
// Reading order and alignment of a control's text: right to left reads right to left and
// aligns to the right; NoAlign reads right to left and keeps the alignment; ReadingOnly the
// same for text (scroll bars and the like would stay where they are).
enum TBiDiMode : std::uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// Integer arithmetic on positions and sizes wraps in 32-bit two's complement, never UB.
constexpr int WrapAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
constexpr int WrapSub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }

// The pressed state of a push button, one for the mouse and the keyboard together: down
// while the left button, pressed on it, is held with the pointer over it, or while Space is
// held on it. The first release that clicks ends the press for both, so a button held with
// the mouse and Space at once clicks once. Each call says whether the look changed.
struct TButtonPress {
  bool tracking = false;  // the left button went down on it and is still held
  bool over = false;      // ... with the pointer over it
  bool key = false;       // Space went down on it and is still held
  bool Pressed() const { return (tracking && over) || key; }
  bool Down(TMouseButton b) {
    if (b != mbLeft) return false;
    const bool was = Pressed();
    tracking = over = true;
    return !was;
  }
  bool Move(int x, int y, int w, int h) {
    if (!tracking) return false;
    const bool was = Pressed();
    over = x >= 0 && y >= 0 && x < w && y < h;
    return Pressed() != was;
  }
  // A release over the button clicks it (the control's click) and lets Space go with it.
  bool Up(TMouseButton b, bool inside) {
    if (b != mbLeft || !tracking) return false;
    const bool was = Pressed();
    if (inside) key = false;
    tracking = over = false;
    return Pressed() != was;
  }
  bool KeyDown() {
    if (key) return false;
    const bool was = Pressed();
    key = true;
    return !was;
  }
  // True when Space was held: the caller clicks, and a held mouse button no longer will.
  bool KeyUp() {
    if (!key) return false;
    Reset();
    return true;
  }
  void Reset() { tracking = over = key = false; }
  // The mouse handlers of every push button, windowed or not: each tracks the press and
  // repaints the button when its look changed.
  void MouseDown(TControl& button, TMouseButton b);
  void MouseMove(TControl& button, int x, int y);
  void MouseUp(TControl& button, TMouseButton b, int x, int y);
};

class TControl : public TComponent, public TActionClient {
  VCL_CLASS(TControl)
  // What a layout, a paint and a hit test read of every control, first and together: a
  // list of many thousand controls is walked at the speed of the cache lines it touches.
  struct Layout;  // constraints, margins and anchor distances, made when first used
  struct LayoutDeleter {
    void operator()(Layout* l) const;
  };
  TWinControl* FParent = nullptr;
  std::unique_ptr<Layout, LayoutDeleter> FLayout;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  int FParentIndex = -1;
  TAlign FAlign = alNone;
  bool FVisible = true;
  TAnchors FAnchors = kDefaultAnchors;

 protected:
  bool FWindowed = false;  // set by TWinControl; read on every hit test and paint
  bool FIsForm = false;    // set by TCustomForm: the top of every parent chain

 private:
  // The right and bottom edges a scrolling parent last counted for this control in its
  // ranges (content coordinates); -1 while it is not counted.
  mutable long long FCountedRight = -1, FCountedBottom = -1;

 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  bool IsWindowed() const { return FWindowed; }

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  // Setting the bounds a control already has does nothing at all.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const;
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, WrapSub(r.Right, r.Left), WrapSub(r.Bottom, r.Top)); }

  // The client area in the control's own coordinates (origin at its top-left pixel).
  virtual gfx::Rect ClientArea() const { return gfx::Rect::fromXYWH(0, 0, FWidth, FHeight); }
  // The client area's top-left corner alone, which children's positions are measured from; a
  // control whose right and bottom edges take work to settle answers it without that work.
  virtual gfx::Point ClientAreaOrigin() const {
    const gfx::Rect ca = ClientArea();
    return {ca.left, ca.top};
  }
  TRect ClientRect() const;  // (0, 0, ClientWidth, ClientHeight)
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int v);
  void SetClientHeight(int v);

  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const;  // visible, and every parent up to a shown form too
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign v);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor v);

  TColor Color() const;
  void SetColor(TColor v);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  const std::string& Caption() const { return FCaption.get(); }
  void SetCaption(const std::string& v);
  TFont* Font();                       // the control's own font (copied from the parent's on first use)
  void SetFont(const TFont* f) { Font()->Assign(f); }
  const TFont& EffectiveFont() const;  // the font text is drawn with
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  bool Ctl3D() const;
  void SetCtl3D(bool v);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool v);
  const std::string& Hint() const { return FHint.get(); }
  void SetHint(const std::string& v) { FHint.set(v); }
  // The menu a right click, Shift+F10 or the Menu key opens over the control (watched).
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* m);
  // The action the control follows (caption, hint, enabled, visible) and runs when clicked
  // without an OnClick of its own.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* a);
  void ActionChanged() override;
  bool PropertyFollowsAction(std::string_view name) const override;
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v) { FShowHint = v; FParentShowHint = false; }
  bool ParentShowHint() const { return FParentShowHint; }
  // Help for the control: a context number or a keyword, as HelpType says which is used.
  THelpType HelpType() const { return FHelpType; }
  void SetHelpType(THelpType v) { FHelpType = v; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int v) { FHelpContext = v; }
  const std::string& HelpKeyword() const { return FHelpKeyword.get(); }
  void SetHelpKeyword(const std::string& v) { FHelpKeyword.set(v); }
  void SetParentShowHint(bool v) { FParentShowHint = v; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor v) { FDragCursor = v; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode v) { FDragMode = v; }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle v) { FControlStyle = v; }
  // The parent's mode while ParentBiDiMode (the default); setting one clears ParentBiDiMode.
  TBiDiMode BiDiMode() const;
  void SetBiDiMode(TBiDiMode v);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool v);
  bool UseRightToLeftReading() const { return BiDiMode() != bdLeftToRight; }
  bool UseRightToLeftAlignment() const { return BiDiMode() == bdRightToLeft; }

  // Layout beyond Align (controls/layout.cpp). With anchors other than [akLeft, akTop], a
  // control that is not aligned keeps, as its parent's client area changes size, its distance
  // to each anchored edge; anchored to neither side of an axis it keeps its centre at the
  // same fraction of the parent. The distances are taken whenever the control is moved or
  // resized other than by its anchors, from the parent's client size then (while the parent
  // is being read, from the DesignSize it stored).
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors v);
  TSizeConstraints* Constraints();
  bool HasConstraints() const;  // some limit set
  bool AlignWithMargins() const { return FAlignWithMargins; }
  void SetAlignWithMargins(bool v);
  TMargins* Margins();
  bool HasOwnMargins() const;  // margins other than 3 on every side

  void BringToFront();
  void SendToBack();
  virtual void Invalidate();
  void Repaint() { Invalidate(); }

  // Coordinates: the control's client origin in its form's client area (the framebuffer).
  gfx::Point ClientOriginInForm() const;
  TPoint ClientToForm(TPoint p) const;
  TPoint FormToClient(TPoint p) const;
  TCustomForm* ParentForm() const;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;  // called after a size change by controls that publish it
  TNotifyEvent OnDragDrop, OnDragOver, OnEndDrag, OnStartDrag;  // kept for descriptions; no drag and drop

  // Mouse input, in client coordinates, as the message loop delivers it.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Click();
  // The second left press of a double click, on a control with csDoubleClicks and
  // csClickEvents, before its MouseDown (which carries ssDouble); calls OnDblClick.
  virtual void DblClick();
  // The pointer came over the control, or left it for another (hot tracking); nothing by default.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // Wheel notches (positive scrolls towards the end) of the vertical or the horizontal
  // wheel; true when handled.
  virtual bool MouseWheel(TShiftState, int, TPoint, bool) { return false; }
  // Drawing of a control without a window, onto its parent's surface (origin: its top-left).
  virtual void PaintGraphic(TCanvas&) {}

  bool MouseCapture() const;
  void SetMouseCapture(bool v);

  // An accelerator (Alt with the character after '&' in a caption) offered to the control;
  // true when it took it.
  virtual bool DialogChar(char32_t) { return false; }

  // Accessibility (vcl/access/description.h): the class's own part of its description, and
  // what it says of a control inside it (a composite control describing its parts).
  virtual void DescribeAccessible(access::Description& d) const;
  virtual void DescribeAccessibleInside(access::Description&) const {}

 protected:
  virtual void Resize();           // after a size change; calls OnResize
  virtual void Changed() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }
  virtual void TextChanged() { Invalidate(); }
  virtual void ParentChanged() {}
  virtual void VisibleChanged() {}
  virtual void BiDiModeChanged() { Invalidate(); }
  // The area in the parent's window coordinates that this control covers.
  gfx::Rect RectInParentWindow() const;
  void InvalidateInParent(const gfx::Rect& r);
  // The left press under way clicks nothing when it is released.
  void CancelClick() { FClicked = false; }
  // Hands a modal result to the form the control is on (a push button's ModalResult).
  void SetFormModalResult(int result);

 private:
  friend class TWinControl;
  friend class TScrollingWinControl;
  void OwnFontChanged(TObject*);
  // The form at the top of the parent chain, seen as the windowed control it is.
  TWinControl* FormWindow() const;
  // The pointer forgets a control that goes or is hidden: no capture, no hover.
  void ReleasePointer();
  friend class TSizeConstraints;
  friend class TMargins;
  Layout& LayoutData();
  // Takes the anchor distances from the current bounds and the parent's size.
  void UpdateAnchorRules();
  // The bounds the anchors give in a parent client area of width x height.
  TRect AnchoredBounds(int width, int height) const;
  void ConstraintsChanged();
  void ConstrainSize(int& width, int& height) const;
  std::unique_ptr<TFont> FFont;
  TPopupMenu* FPopupMenu = nullptr;  // watched
  TBasicAction* FAction = nullptr;   // watched
  TLazyString FCaption;
  TLazyString FHint;
  TLazyString FHelpKeyword;
  int FHelpContext = 0;
  TColor FColor = clWindow;
  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  TDragMode FDragMode = dmManual;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  bool FEnabled = true;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FClicked = false;
  bool FAlignWithMargins = false;
  bool FAnchorMove = false;  // the anchors are placing the control: its distances stay
  THelpType FHelpType = htContext;
};

// A control drawn on its parent's surface, with no window of its own.
class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl)
 public:
  explicit TGraphicControl(TComponent* AOwner);
  TCanvas* Canvas() const { return FCanvas; }
  void PaintGraphic(TCanvas& canvas) override;

 protected:
  virtual void Paint() {}

 private:
  TCanvas* FCanvas = nullptr;  // valid during Paint
};

class TWinControl : public TControl {
  VCL_CLASS(TWinControl)
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Children in z-order, back to front.
  int ControlCount() const;
  TControl* Controls(int Index) const;
  template <class F> void ForEachChild(F&& f) const {
    for (TControl* c : FControls)
      if (c) f(c);
  }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* c) const;
  bool HasWindowedChildren() const { return FWindowedCount > 0; }
  // Compares every value this control keeps incrementally with the same value computed
  // from scratch, and appends a line per difference (see vcl/cachecheck.h).
  virtual void CheckCaches(std::vector<std::string>& out) const;

  // Alignment of aligned children, in the order top, bottom, left, right, client.
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  void Realign() { AlignControl(nullptr); }
  bool AlignDisabled() const { return FAlignLevel > 0; }
  // The rectangle aligned children share, in client coordinates (a panel insets its bevels
  // and border).
  virtual TRect AlignRect() const;
  // Room kept free inside the align rectangle (0 on every side by default).
  TPadding* Padding();
  bool HasPadding() const;
  // The client size the control had where it was designed, as descriptions store it, so that
  // its anchored children take their distances from it while they are read. Kept as read (or
  // set) and written back; {-1, -1}: none.
  TPoint DesignSize() const { return FDesignSize; }
  void SetDesignSize(TPoint p) { FDesignSize = p; }
  // Whether a description writes DesignSize: one was read, or a child is anchored to its
  // right or bottom edge (the size is then the current client size).
  bool StoresDesignSize() const;
  TPoint StoredDesignSize() const;

  // The place among the parent's windowed children in tab order: unique and dense (0, 1, ...);
  // setting it moves the control there (clamped) and the others up or down. While the
  // control is loaded, or has no parent, the value is kept and applied later.
  int TabOrder() const;
  void SetTabOrder(int v);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v) { FTabStop = v; }
  // The windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return FTabList; }
  // Depth first: each control in tab order, followed by its own tab list.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next control after cur (or the first, with no cur) in this control's tab order
  // list that can take the focus, wrapping; checkTabStop: tab stops only; checkParent: only
  // this control's own children. Controls inside skip are passed over. Null when none.
  TWinControl* FindNextControl(TWinControl* cur, bool forward, bool checkTabStop, bool checkParent,
                               const TWinControl* skip = nullptr) const;
  void SelectNext(TWinControl* cur, bool forward, bool checkTabStop);

  // Focus: visible and enabled up to its form, with its window created.
  bool CanFocus() const;
  bool Focused() const;  // the focused control of the active form
  void SetFocus();       // throws when the control cannot take the focus
  TNotifyEvent OnEnter, OnExit;

  // Keys go to the focused control, after the form when the form has KeyPreview.
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  // A key that no handler stopped, offered to the focused control and then to each control
  // that holds it, inside out, before the form's own keys (Tab, arrows, Enter): true when
  // taken. A page control takes Ctrl+Tab here.
  virtual bool DialogKeyFromFocus(std::uint16_t, TShiftState) { return false; }
  // Whether a left press on the control gives it the focus (tab stops and push buttons).
  virtual bool TakesFocusOnClick() const { return FTabStop; }
  // An input method's composition for the focused control (empty: it ended); the default
  // ignores it. TextInputRect: where the control takes typed text (client coordinates),
  // false when it takes none.
  virtual void ImeComposition(const std::string&) {}
  virtual bool TextInputRect(TRect&) const { return false; }
  // The focus came or went (Focused() tells which); the default does nothing.
  virtual void FocusChanged() {}
  virtual void DoEnter() { OnEnter(this); }
  virtual void DoExit() { OnExit(this); }
  void Loaded() override;

  // The window. It exists from the moment the form is shown (or the control is put on a
  // shown form) until the control leaves it.
  bool HandleAllocated() const { return FHandle; }
  void HandleNeeded();
  void DestroyHandle();

  // Invalidation, in window coordinates (origin at the control's top-left pixel). With
  // children, every child window under the rectangle is invalidated too.
  void InvalidateRect(const gfx::Rect& r, bool children = false);
  void Invalidate() override;
  const gfx::Region& InvalidRegion() const { return FInvalid; }

  // Painting of this window's surface: non-client parts, background, Paint, graphic children.
  virtual void PaintNonClient(gfx::Painter&) {}
  virtual void PaintWindow(TCanvas& canvas);  // erases with Color unless csOpaque
  virtual void PaintHandler(TCanvas&) {}      // TCustomControl runs Paint here

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // The topmost showing control under a point in this control's client coordinates
  // (this control itself when no child is there).
  TControl* ControlAtPos(TPoint p, bool allowDisabled = false) const;

 protected:
  friend class TControl;
  friend class TCustomForm;
  virtual void AlignControls(TControl* AControl, TRect& rect);
  void AlignControl(TControl* AControl);
  // Places the children that are not aligned and have anchors other than [akLeft, akTop]
  // (all but AControl, the one being moved or resized).
  void AnchorControls(TControl* AControl);
  // Places an aligned child with AlignWithMargins: its margins kept free around it.
  static void PlaceWithMargins(TControl* c, TAlign a, TRect& rect);
  // A child's bounds, visibility or parent changed.
  virtual void ControlChanged(TControl*) {}
  // A child's bounds, visibility or parent are about to change.
  virtual void ChildChanging(TControl*) {}
  void ChildChanged(TControl* c);
  virtual void CreateHandleHook() {}
  // Repaints, and tells the children that follow this control's font.
  void FontChanged() override;

  // What the controls ask of the form at the top of their parent chain; TCustomForm
  // answers, so that this layer needs nothing of the forms layer.
  virtual bool FormShown() const { return false; }
  virtual bool FormActive() const { return false; }
  virtual TWinControl* FormActiveControl() const { return nullptr; }
  virtual void FormFocus(TWinControl*) {}
  virtual void FormDefocus(TWinControl*, bool /*removing*/) {}
  virtual void FormNeedsPaint() {}
  virtual void FormReleaseCapture() {}  // the window lets the pointer go
  virtual void FormModalResult(int) {}  // a control asks the form to end with this result
  // Where the form's client area starts in the form's coordinates (below a menu bar).
  virtual gfx::Point FormClientOrigin() const { return {0, 0}; }

 private:
  void Compact() const;
  // Tab-order upkeep (controls/focus.cpp): a windowed child joins at the end, leaves closing the gap;
  // after loading, the kept orders are applied together.
  void TabListInsert(TWinControl* c);
  void TabListRemove(TWinControl* c);
  void FixupTabList();
  mutable std::vector<TControl*> FControls;
  mutable int FHoles = 0;
  std::vector<TWinControl*> FTabList;  // windowed children in tab order
  gfx::Region FInvalid;
  // A rectangle known to lie inside FInvalid (empty: none), so that the same rectangle
  // invalidated again and again (a scroll bar while its range grows) skips the region search.
  gfx::Rect FInvalidHint{};
  int FAlignLevel = 0;
  int FAlignedCount = 0;  // children whose Align is not alNone
  int FAnchoredCount = 0; // children whose anchors are not [akLeft, akTop]
  std::unique_ptr<TPadding> FPadding;
  TPoint FDesignSize{-1, -1};
  int FWindowedCount = 0; // children with windows of their own
  int FTabOrder = -1;     // a tab order waiting to be applied (while loaded or without a parent)
  bool FAlignPending = false;
  bool FAligning = false;
  bool FAlignAgain = false;
  bool FHandle = false;
  bool FTabStop = false;
};

// A pointer to a windowed control kept outside it (a label's FocusControl): watched, it is set
// to null when that control is destroyed. Unwatch before changing or dropping the pointer.
void WatchControl(TWinControl** slot);
void UnwatchControl(TWinControl** slot);
void ControlGone(const TWinControl* c);  // the destructor's call

// A windowed control with a canvas and a Paint to override.
class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl)
 public:
  explicit TCustomControl(TComponent* AOwner);
  TCanvas* Canvas() const { return FCanvas; }
  void PaintHandler(TCanvas& canvas) override;

 protected:
  virtual void Paint() {}

 private:
  TCanvas* FCanvas = nullptr;  // valid during Paint
};

}  // namespace vcl
