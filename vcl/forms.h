#pragma once
// Scrolling controls, forms and the application object with its message loop.
//   TControlScrollBar     one scroll bar of a scrolling control: range, position, visibility
//   TScrollingWinControl  a windowed control that scrolls its children
//   TScrollBox            a scrolling control with an optional frame
//   TCustomForm, TForm    a top-level window with its framebuffer, focus and key dispatch
//   TApplication          the forms, the backend, the event queue and the message loop
//   TCustomPopup          a borderless window over a form: drop-down lists, menus, hints
//                         (forms/popup.h)
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "vcl/backend/backend.h"
#include "vcl/controls.h"
#include "vcl/controls/autorepeat.h"
#include "vcl/gfx/framebuffer.h"

namespace vcl {

class TScrollingWinControl;
class TCustomPopup;
class TMainMenu;
class TMenuBar;
enum TPopupCloseReason : std::uint8_t;

// One automatic scroll bar of a scrolling control.
class TControlScrollBar : public TPersistent {
  VCL_CLASS(TControlScrollBar)
 public:
  TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind) : FControl(control), FKind(kind) {}
  TScrollBarKind Kind() const { return FKind; }
  int Position() const;
  void SetPosition(int v);            // clamped to 0 .. Range - visible size
  int Range() const;                  // the extent of the children (automatic)
  bool IsScrollBarVisible() const;
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);            // false: never shown
  int Increment() const { return FIncrement; }
  void SetIncrement(int v) { FIncrement = v; }
  int ScrollPos() const;
  static constexpr int kSize = 16;    // classic bar thickness

 private:
  friend class TScrollingWinControl;
  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  int FPosition = 0;
  int FIncrement = 8;
  bool FVisible = true;
  bool FShown = false;
};

// A windowed control whose children may reach past its client area, with automatic bars.
class TScrollingWinControl : public TWinControl {
  VCL_CLASS(TScrollingWinControl)
 public:
  explicit TScrollingWinControl(TComponent* AOwner);
  ~TScrollingWinControl() override;

  TControlScrollBar* HorzScrollBar() { return &FHorzScrollBar; }
  TControlScrollBar* VertScrollBar() { return &FVertScrollBar; }
  const TControlScrollBar* HorzScrollBar() const { return &FHorzScrollBar; }
  const TControlScrollBar* VertScrollBar() const { return &FVertScrollBar; }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool v);

  gfx::Rect ClientArea() const override;
  // The frame's top-left insets, without deciding the bars (a class that moves the client
  // area's origin otherwise overrides both).
  gfx::Point ClientAreaOrigin() const override;
  // Moves every child by (dx, dy).
  void ScrollBy(int dx, int dy);
  // Scrolls so that a control inside this one shows, as much of it as fits from its top-left
  // corner; a control outside it, or already in view, changes nothing.
  void ScrollInView(const TControl* c);
  // Decides which bars show and clamps the positions; cheap when nothing changed. A child's
  // move only marks the decision due: it is made at the next read of the client area, a
  // position or a bar (the paint cycle reads the client area of every window it paints).
  void UpdateScrollBars();
  // The children's extent in content coordinates (the scroll positions added back).
  int HorzRange() const;
  int VertRange() const;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

  // The frame around the client area and the bars: left, top, right, bottom widths.
  virtual TRect FrameInsets() const { return TRect{}; }
  // The bars' rectangles in window coordinates (empty when hidden).
  gfx::Rect VertBarRect() const;
  gfx::Rect HorzBarRect() const;
  // The parts of a shown bar in window coordinates, all empty when the bar is hidden:
  // lineUp is the top or left arrow button, lineDown the bottom or right one, track the
  // trough between them and thumb the box inside it (empty when the trough is too short).
  struct TScrollBarParts {
    gfx::Rect bar, lineUp, lineDown, track, thumb;
  };
  TScrollBarParts ScrollBarParts(TScrollBarKind kind) const;
  // Classic bars: arrow buttons, dithered trough, proportional thumb, and the corner square.
  void PaintNonClient(gfx::Painter& p) override;

  // The bars take the mouse presses on them (the user's mouse events see none of these);
  // everything else goes on to the control's own handling.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void ControlChanged(TControl* c) override;
  void Resize() override;
  // Both wheels: Increment x 3 a notch; the vertical one scrolls across when only that bar shows.
  bool MouseWheel(TShiftState Shift, int Notches, TPoint At, bool Horizontal) override;

 private:
  friend class TControlScrollBar;
  enum class BarPart : std::uint8_t { None, LineUp, LineDown, PageUp, PageDown, Thumb };
  struct BarPress {
    BarPart part = BarPart::None;
    TScrollBarKind kind = sbVertical;
    int grab = 0;       // thumb: from the thumb's start to the pointer, along the bar
    bool over = true;   // arrows: the pointer is still on the held button
  };
  gfx::Point ClientToWindow(int X, int Y) const;
  bool InNonClient(gfx::Point w) const;
  void BarMouseDown(gfx::Point w);
  // The held arrow's or page's step, when the pointer w is still on that part (a page: on
  // its side of the thumb); the press and its repeats take it.
  void BarStep(gfx::Point w);
  void InvalidateThumbs();
  void InvalidateThumbs(const gfx::Rect& clientArea);  // the client area as it stands
  BarPress FBarPress;
  gfx::Point FBarPoint;  // the pointer while an arrow or the track is held
  TAutoRepeat FBarRepeat{kScrollRepeat};
  bool FClientPress = false;  // a left press went to the client and is not released yet
  long long ScrollLimit(const TControlScrollBar& bar) const;
  // The children's extent along one axis, kept up to date as they move: the largest edge
  // counted, how many children stand at it, and whether it must be recomputed from them.
  // Each counted child records the edge it was counted with (-1: not counted), so a change
  // takes the old edge out and puts the new one in, whatever the order of the notices.
  class ScrollRange {
   public:
    bool Dirty() const { return dirty_; }
    void Invalidate() { dirty_ = true; }
    long long Max() const { return max_; }
    // A child's counted edge goes from was to now; cheap unless the last child at the
    // maximum leaves it, which marks the range for recomputing.
    void Move(const TControl* c, long long was, long long now);
    // Recomputing: Reset, then Count every counted child's edge.
    void Reset() { *this = ScrollRange{}; dirty_ = false; }
    void Count(long long edge);
    // Compares the kept maximum and count with the ones recomputed from the children.
    void Check(const std::string& who, const char* axis, long long max, int count, std::vector<std::string>& out) const;

   private:
    void Untrack(const TControl* c, long long edge);
    void Track(const TControl* c, long long edge);
    long long max_ = 0;
    int count_ = 0;      // children whose edge equals max_
    bool dirty_ = true;  // max_ must be recomputed from the children
    // The child that last raised the maximum alone, and the maximum and count before it: a
    // new control that is sized right after it is placed (as every new thumbnail is) gives
    // the old maximum back without a walk over all children.
    const TControl* raiser_ = nullptr;
    long long prevMax_ = 0;
    int prevCount_ = 0;
  };
  void TrackChild(TControl* c);
  void RecomputeExtents() const;
  // Makes a decision that a child's move left due. The bars and positions are state a reader
  // sees as settled, so the const readers settle them first.
  void SettleBars() const {
    if (FBarsPending) const_cast<TScrollingWinControl*>(this)->UpdateScrollBars();
  }
  // Which bars show for the given ranges, from the size, frame and settings alone.
  void DecideBars(long long hr, long long vr, bool& h, bool& v) const;
  void DecideBars(const TRect& insets, long long hr, long long vr, bool& h, bool& v) const;
  long long ChildRight(const TControl* c) const {
    long long v = static_cast<long long>(c->FLeft) + (c->FWidth > 0 ? c->FWidth : 0) + FHorzScrollBar.FPosition;
    return v > 0 ? v : 0;
  }
  long long ChildBottom(const TControl* c) const {
    long long v = static_cast<long long>(c->FTop) + (c->FHeight > 0 ? c->FHeight : 0) + FVertScrollBar.FPosition;
    return v > 0 ? v : 0;
  }
  TControlScrollBar FHorzScrollBar{this, sbHorizontal};
  TControlScrollBar FVertScrollBar{this, sbVertical};
  mutable ScrollRange FHRange, FVRange;
  // What the bars were last decided from.
  struct BarInputs {
    int w, h, il, it, ir, ib, hr, vr, hp, vp;
    bool hv, vv, autoScroll;
    friend bool operator==(const BarInputs&, const BarInputs&) = default;
  };
  BarInputs FBarInputs{};
  bool FBarInputsValid = false;
  bool FAutoScroll = true;
  bool FUpdating = false;
  bool FBarsPending = false;  // a child changed since the bars were last decided
};

class TScrollBox : public TScrollingWinControl {
  VCL_CLASS(TScrollBox)
 public:
  explicit TScrollBox(TComponent* AOwner);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  TRect FrameInsets() const override;
  // The border (a sunken edge, or one black line without the 3-D look), then the bars.
  void PaintNonClient(gfx::Painter& p) override;
  void DescribeAccessible(access::Description& d) const override;

 private:
  TBorderStyle FBorderStyle = bsSingle;
};

// A frame: a scrolling container built from a description of its own and placed in forms
// (inline) like any other control; a description whose root is a frame loads into one.
class TCustomFrame : public TScrollingWinControl {
  VCL_CLASS(TCustomFrame)
 public:
  explicit TCustomFrame(TComponent* AOwner);
  void DescribeAccessible(access::Description& d) const override;
};

class TFrame : public TCustomFrame {
  VCL_CLASS(TFrame)
 public:
  explicit TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}
};

enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
// Asked before a form closes; a handler that sets CanClose to false keeps it open.
using TCloseQueryEvent = TEvent<TObject*, bool&>;
enum TPosition : std::uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
  poOwnerFormCenter,
};
enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = std::uint8_t;  // bit k set: TBorderIcon k
constexpr TBorderIcons kDefaultBorderIcons = (1u << biSystemMenu) | (1u << biMinimize) | (1u << biMaximize);
enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };

// A top-level window. Left, Top, Width and Height are the outer bounds on the screen; the
// client area lies inside a classic sizeable frame (4 pixels a side and a 19-pixel caption).
class TCustomForm : public TScrollingWinControl {
  VCL_CLASS(TCustomForm)
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  static constexpr int kFrame = 4;
  static constexpr int kCaption = 19;
  static constexpr int kToolCaption = 15;
  // The window frame around the client area; the framebuffer holds the client area alone.
  // The window frame around the client area, from BorderStyle: a sizeable frame of 4 pixels,
  // a fixed one of 3, a tool window's caption of 15 pixels, none without a border. The
  // framebuffer holds the client area alone.
  // With a Menu, the menu bar's rows come on top of the frame: the client area lies below the
  // bar, and the form's coordinates (mouse events, ClientToForm, FormToScreen) start at the
  // bar's top-left corner, the window's client area.
  TRect FrameInsets() const override;
  // The window frame alone, without the menu bar: BorderStyle's (none for a popup).
  TRect WindowFrameInsets() const { return BorderInsets(); }
  virtual TRect BorderInsets() const;
  // The menu bar's height (whole rows, 0 without a Menu), and the bar itself (null without).
  int MenuBarHeight() const;
  TMenuBar* MenuBar() const { return FMenuBar.get(); }
  void PaintNonClient(gfx::Painter& p) override;
  void DescribeAccessible(access::Description& d) const override;
  void CheckCaches(std::vector<std::string>& out) const override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  // Keeps the client size: the outer bounds follow the new frame.
  void SetBorderStyle(TFormBorderStyle v);
  // Whether the user may resize the window (bsSizeable, bsSizeToolWin).
  bool Resizable() const { return FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int v) { FPixelsPerInch = v; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int v) { FTextHeight = v; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition v) { FPosition = v; }
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons v) { FBorderIcons = v & 0x0F; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle v);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState v);
  void SetClientSize(int w, int h);
  // As for any control; while a description loads, they also say that its Menu keeps the
  // client size it gives (without them the stored Height holds the bar already).
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  // Logical screen coordinates: the window's device position divided by the scale. Before
  // the window exists its client area is taken to lie inside the frame at Left, Top.
  // FormOriginOnScreen is where the form's coordinates start (the window's client area, the
  // menu bar's top-left corner); ClientOriginOnScreen where the client area starts, below
  // the bar. ClientToScreen and ScreenToClient take client coordinates, as a control's
  // OnMouseDown gives them; FormToScreen and ScreenToForm the form's (ClientToForm's).
  TPoint FormOriginOnScreen() const;
  TPoint ClientOriginOnScreen() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  TPoint FormToScreen(TPoint p) const;
  TPoint ScreenToForm(TPoint p) const;

  void Show();
  void Hide();
  // Asks OnCloseQuery, then OnClose with its action (caHide by default, caNone keeps the form,
  // caFree releases it, caMinimize minimizes it); the main form's close ends the program.
  // A modal form closes with ModalResult mrCancel, asked the same way by its loop.
  void Close();
  // Frees the form from the message loop, after the messages already queued (safe from the
  // form's own handlers).
  void Release();
  // Shows the form and runs a nested message loop until ModalResult is set: the other forms
  // of the program take no input meanwhile. Returns the result, mrCancel when the program
  // ends (or, on the headless backend, when nothing is left that could answer). Throws for a
  // form that is already showing, disabled or modal.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }
  bool Modal() const { return FModal; }
  // Whether the form may close now (OnCloseQuery's answer; true without a handler).
  virtual bool CloseQuery();
  bool Shown() const { return FShown; }

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Pixels: the client area as painted so far, in device pixels (the logical client size
  // times Scale()).
  const gfx::Framebuffer& Framebuffer() const { return FFramebuffer; }
  // Device pixels per logical pixel, 1 to 4. Everything above the canvas stays logical: a
  // change repaints the whole window and keeps every bound and state. Set before the form is
  // first shown, it overrides the program's and the screen's scale.
  int Scale() const { return FScale; }
  void SetScale(int s);
  backend::Window* Window() const { return FWindow.get(); }
  // Paints every invalid window of the form; returns whether anything was painted.
  bool PaintPending();
  // Tells the window where the focused control takes typed text, when that moved.
  void UpdateTextInputRect();
  bool NeedsPaint() const { return FNeedsPaint; }
  // Invalidates everything (children included) and paints, as after an expose.
  void RepaintAll();

  // The focus (forms/focus.cpp). ActiveControl is the control that has the focus while the form is
  // active, and the one that gets it when the form is shown (null: the first tab stop that
  // can take it, or the form itself).
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* c);  // throws for a control that cannot take the focus
  bool Active() const;                    // the keyboard goes to this form
  static TCustomForm* ActiveForm();
  // Makes this the active form and gives c the focus (null: the form itself).
  void FocusControl(TWinControl* c);
  // c is hidden, disabled, removed or destroyed: a focus inside it moves on to the next tab
  // stop (removing: the controls inside c hear no OnExit).
  void DefocusControl(TWinControl* c, bool removing);

  // Keys (forms/keyboard.cpp). With KeyPreview the form's key events see every key before the
  // focused control's.
  bool KeyPreview() const { return FKeyPreview; }
  // The menu whose shortcuts the form dispatches before the focused control's keys (watched),
  // shown as the menu bar. Assigned to a form not yet shown, the client size is kept and the
  // window grows by the bar (from a description, when it gave the client size; a stored
  // Height holds the bar already); on a shown form the window keeps its size.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* m);
  // Opens the popup menu of c or its nearest parent with one, at a screen point (a right click,
  // Shift+F10, the Menu key); false when there is none or it does not pop up by itself.
  bool ContextPopup(TControl* c, TPoint screen);
  void SetKeyPreview(bool v) { FKeyPreview = v; }
  void DispatchKey(const backend::Event& e);
  // A key that no handler stopped: Tab and Shift+Tab, the arrows, Enter and Escape for the
  // push buttons, Alt with an accelerator. True when the key was used.
  virtual bool DialogKey(std::uint16_t Key, TShiftState Shift);
  // Offers an accelerator character to every showing control, front to back; true when taken.
  bool DialogCharToControls(char32_t ch);

  // Called by the message loop, in logical coordinates (the loop divides device positions
  // and sizes by the scale, rounding down).
  void DispatchMouse(const backend::Event& e);
  void WindowResized(int clientWidth, int clientHeight);
  // The window system's scale for the window changed (a move to another screen).
  void WindowScaleChanged(int s);
  // Runs OnCreate; the reader calls it once a description is applied.
  virtual void DoCreate();
  void SetIcon(const gfx::Image& image, const std::vector<std::uint8_t>& mask);

 protected:
  // What the window is opened with: title and position here; a popup adds its kind and owner.
  virtual void CreateParams(backend::WindowParams& p);
  // False for a form that never takes the focus (a popup): showing it or a click in it
  // leaves the active form and its focused control as they are.
  bool FActivates = true;
  void Resize() override;
  void TextChanged() override;
  bool FormShown() const override { return Shown(); }
  bool FormActive() const override { return Active(); }
  TWinControl* FormActiveControl() const override { return ActiveControl(); }
  void FormFocus(TWinControl* c) override { FocusControl(c); }
  void FormDefocus(TWinControl* c, bool removing) override { DefocusControl(c, removing); }
  void FormNeedsPaint() override { MarkNeedsPaint(); }
  void FormReleaseCapture() override;
  void FormModalResult(int r) override { if (FModal) FModalResult = r; }
  gfx::Point FormClientOrigin() const override { return {0, MenuBarHeight()}; }
  // Where the window goes when it is first shown, from Position (outer bounds, logical pixels).
  void PlaceOnShow();

 private:
  bool CloseModal();  // ModalResult is set: asks as Close does; false when the form stays
  void ModalLoop();   // ShowModal's nested loop, until ModalResult holds
  friend class TWinControl;
  friend class TApplication;
  void MarkNeedsPaint() { FNeedsPaint = true; }
  // Moves the focus: OnExit for the old control and its containers that do not hold the new
  // one, while the old control still has the focus, then OnEnter for the new one and its
  // containers; scrolls the new control into view in the scroll boxes around it unless it
  // was clicked. A move made by a handler replaces this one; the old control taken back
  // by an OnExit handler abandons it.
  void ChangeFocus(TWinControl* to, const TWinControl* gone, bool clicked = false);
  void Activate();
  void Deactivate();
  void FocusOnShow();
  void FocusOnClick(TControl* hit);
  void DeliverChar(char32_t ch);
  TWinControl* KeyTarget();
  TWinControl* FActiveControl = nullptr;
  unsigned FFocusSerial = 0;    // counts focus changes, so a change knows when a handler made another
  TMainMenu* FMenu = nullptr;  // watched
  std::unique_ptr<TMenuBar> FMenuBar;
  int FAppliedBarHeight = 0;  // the bar's height the children were last aligned for
  bool FClientSizeLoaded = false;  // the description being loaded gave ClientWidth or ClientHeight
  // A change of the bar's height (a relayout, a narrower window) realigns the client area.
  void SettleMenuBar();
  bool FKeyPreview = false;
  bool FFocusEntered = false;   // the active control has had its OnEnter
  // While OnExit handlers run: the next control to leave; null when the focus is not leaving.
  // A move made by a handler goes on from it, so no control gets OnExit twice in one move.
  TWinControl* FExitNext = nullptr;
  bool FExiting = false;
  void PaintTree(TWinControl* w, const gfx::Region& visible, gfx::Painter& painter, TCanvas& canvas);
  void UpdateCursor(TControl* under);
  void SizeFramebuffer();
  int LogicalClientWidth() const;
  int LogicalClientHeight() const;
  gfx::Framebuffer FFramebuffer;
  gfx::Region FDirty;  // painted, not yet presented; logical pixels
  int FScale = 1;
  bool FScaleChosen = false;  // SetScale before the window opened: the screen does not decide
  std::unique_ptr<backend::Window> FWindow;
  gfx::Image FIcon;
  std::vector<std::uint8_t> FIconMask;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TBorderIcons FBorderIcons = kDefaultBorderIcons;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FShown = false;
  bool FModal = false;
  bool FPlaced = false;  // Position has been applied
  TModalResult FModalResult = mrNone;
  bool FNeedsPaint = false;
  bool FInPaint = false;
  gfx::Rect FTextInputRect{};  // what the window was last told
};

class TForm : public TCustomForm {
  VCL_CLASS(TForm)
 public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// What a TApplicationEvents component (vcl/appevnts.h) hears of the application: each
// listener, in the order added, after the application's own handler of the same event.
class TApplicationListener {
 public:
  virtual ~TApplicationListener() = default;
  virtual void AppActivate() {}
  virtual void AppDeactivate() {}
  virtual void AppIdle(bool& /*Done*/) {}
  virtual void AppHint() {}
  virtual void AppShortCut(std::uint16_t /*Key*/, TShiftState /*Shift*/, bool& /*Handled*/) {}
  virtual void AppMinimize() {}
  virtual void AppRestore() {}
  virtual bool AppException(const std::exception& /*E*/) { return false; }  // true: handled
};

using TShortCutEvent = TEvent<std::uint16_t, TShiftState, bool&>;
using TExceptionEvent = TEvent<TObject*, const std::exception&>;

// The application object: the forms, the message queue and the loop.
class TApplication : public TComponent {
  VCL_CLASS(TApplication)
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize();
  // Makes a form: the reference is set before the form is constructed, so that handlers run
  // while its description loads can use it.
  template <class T> void CreateForm(T*& Reference) {
    void* mem = ::operator new(sizeof(T));
    Reference = static_cast<T*>(mem);
    try {
      new (mem) T(this);
    } catch (...) {
      Reference = nullptr;
      ::operator delete(mem);
      throw;
    }
    if (!FMainForm) FMainForm = Reference;
  }
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* f) { FMainForm = f; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& t) { FTitle = t; }

  // Shows the main form and dispatches messages until the program ends. Throws Exception,
  // saying why, when there is no main form or no display to show it on (a headless backend
  // chosen by the program or by OUTBOX_HEADLESS runs until all is handled).
  void Run();
  // Dispatches every pending message, paints included, and returns without waiting. Idle
  // time is not run: a handler that processes messages does not start background work.
  void ProcessMessages();
  // One message; when none is pending, idle time (OnIdle); when the idle handler is done,
  // what it changed is painted and, when wait is set, the loop waits for the next message.
  // True when a message was handled or the idle handler wants more time.
  bool HandleMessage(bool wait = true);
  // Called by HandleMessage when no message is pending. A handler that sets Done to false
  // has more to do and is called again after the messages that arrive meanwhile, before the
  // loop waits. Done starts true.
  TEvent<TObject*, bool&> OnIdle;
  // Runs OnIdle once; true when it asked for more idle time.
  bool Idle();
  void Terminate() { FTerminated = true; if (FBackend) FBackend->wake(); }
  bool Terminated() const { return FTerminated; }
  void ResetTerminated() { FTerminated = false; }
  // Runs fn from the message loop, after what is already queued. From the loop's thread only.
  void Post(std::function<void()> fn);
  // Runs fn from the message loop as Post does, but may be called from any thread while the
  // backend exists: a loop waiting for events wakes for it. Work queued this way runs in the
  // order it was queued, after the messages already pending.
  void Queue(std::function<void()> fn);
  // Lets ms milliseconds of the loop's clock pass: messages, idle work and timers are handled
  // as they come, the timers due in that time among them. On the headless backend the time is
  // virtual and passes at once from one due timer to the next, so a run is deterministic; on a
  // window system the loop waits for events meanwhile.
  void RunFor(int ms);

  // The windowing backend; chosen on first use when none was set (a real window when a
  // display can be opened, headless otherwise).
  backend::Backend* Backend();
  void SetBackend(std::unique_ptr<backend::Backend> b);
  bool HasBackend() const { return FBackend != nullptr; }
  // The device scale asked for by the program (a command line), 0 for none; then the
  // OUTBOX_SCALE environment variable; then the window system's. RequestedScale() gives the
  // first of the two that is set (1 to 4), or 0 when the window system decides.
  void SetRequestedScale(int s) { FRequestedScale = s < 0 ? 0 : s > 4 ? 4 : s; }
  int RequestedScale() const;
  std::string BackendNote() const { return FBackendNote; }

  // Mouse capture and the control under the pointer; both forget a control that is freed.
  // They are kept in the pointer state (vcl/controls/pointer.h), with the buttons held down.
  TControl* CaptureControl() const;
  void SetCaptureControl(TControl* c);
  TControl* HoverControl() const;
  void SetHoverControl(TControl* c);
  void FormCreated(TCustomForm* f);
  void FormDestroying(TCustomForm* f);
  const std::vector<TCustomForm*>& Forms() const { return FForms; }
  TCustomForm* FormOfWindow(std::uint32_t id) const;

  // Hints: after the pointer rests HintPause ms on a control whose ShowHint holds (its own,
  // or its parent's while ParentShowHint) with a hint, the short part of the hint ("short|long")
  // shows in a tooltip below the pointer for HintHidePause ms; a press, a key or a move to
  // another control hides it. Hint is the long part of the hint under the pointer, OnHint
  // runs when it changes.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v);
  int HintPause() const { return FHintPause; }
  void SetHintPause(int ms) { FHintPause = ms < 0 ? 0 : ms; }
  int HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int ms) { FHintHidePause = ms < 0 ? 0 : ms; }
  const std::string& Hint() const { return FHint; }
  TNotifyEvent OnHint;
  TCustomPopup* HintWindow() const { return FHintWindow; }  // null until a hint first shows
  bool HintShowing() const;
  void CancelHint();
  static std::string GetShortHint(const std::string& hint);
  static std::string GetLongHint(const std::string& hint);

  // The popup windows open now, the first opened first (vcl/forms/popup.h).
  const std::vector<TCustomPopup*>& Popups() const { return FPopups; }
  // Closes every open popup, the last opened first.
  void CloseAllPopups(TPopupCloseReason why);
  // Mouse and key events as the loop delivers them: while popups are open the mouse goes to
  // them and the keys to the last one first; otherwise both go to the form. Positions are in
  // the logical client coordinates of f. Scripts and tests deliver through these too.
  void DeliverMouse(TCustomForm* f, const backend::Event& e);
  void DeliverKey(TCustomForm* f, const backend::Event& e);
  // f is hidden or goes: the popups over it close, and a popup leaves the open ones.
  void FormHidden(TCustomForm* f);

  // The modal forms showing now, the innermost last. While one shows, the mouse and the keys
  // of every other form (and of the popups over them) go nowhere.
  const std::vector<TCustomForm*>& ModalForms() const { return FModalForms; }
  TCustomForm* TopModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }
  // Whether input for f is taken now (no modal form, or f is the innermost modal form or a
  // popup over it).
  bool TakesInput(const TCustomForm* f) const;
  // Answers for modal forms on a backend where nobody else can: each one, when a modal loop
  // has nothing left to do, clicks the push button of that caption ('&' marks ignored) on the
  // innermost modal form, as a press and a release over its middle. An answer that names no
  // button ends the loop with mrCancel and is reported by ModalAnswerError. With a text, the
  // form's focused edit takes that text first (an input dialog's answer); a form whose focus
  // is on no edit is an error too.
  void QueueModalAnswer(const std::string& caption) { FModalAnswers.push_back({caption, {}, false}); }
  void QueueModalAnswer(const std::string& caption, const std::string& text) {
    FModalAnswers.push_back({caption, text, true});
  }
  std::size_t PendingModalAnswers() const { return FModalAnswers.size(); }
  void ClearModalAnswers() { FModalAnswers.clear(); FModalAnswerError.clear(); }
  const std::string& ModalAnswerError() const { return FModalAnswerError; }
  // Called when a modal loop on the headless backend has nothing left to do, before the
  // queued answers; returns whether it did something (injected events, set a result).
  std::function<bool(TCustomForm*)> OnModalIdle;
  // F1 on a control: the help context and keyword of the nearest control up the parents that
  // has one; true when the handler took it.
  TEvent<TObject*, TControl*, bool&> OnHelp;

  // The application as a whole: OnActivate when one of its forms takes the keyboard after
  // none had it, OnDeactivate when none has it any more; OnMinimize and OnRestore when the
  // main form is minimized and restored; OnShortCut for every key pressed, before the form
  // sees it (Handled set: the key goes no further); OnException for an exception that a
  // handler run by the loop lets out (with neither it nor a listener there, the exception
  // leaves the loop as it always did). Each runs the listeners after the handler.
  TNotifyEvent OnActivate, OnDeactivate, OnMinimize, OnRestore;
  TShortCutEvent OnShortCut;
  TExceptionEvent OnException;
  void AddListener(TApplicationListener* l);
  void RemoveListener(TApplicationListener* l);
  void NotifyActivate(bool active);
  void NotifyWindowState(bool minimized);
  bool IsShortCut(std::uint16_t key, TShiftState shift);  // true: handled
  // The exception to OnException and the listeners; false when none of them is there.
  bool HandleException(const std::exception& e);

  // Whether any paint is running (nested message processing inside a paint paints nothing).
  bool Painting() const { return FPaintDepth > 0; }
  bool PaintAll();  // paints every form with invalid windows

 private:
  friend class TCustomForm;
  friend class TCustomPopup;
  void PopupOpened(TCustomPopup* p);
  TCustomPopup* PopupAt(const TCustomForm* f, TPoint p, TPoint& local) const;  // the topmost one under p
  std::vector<TCustomPopup*> FPopups;
  std::vector<TApplicationListener*> FListeners;
  bool HandleMessageUnguarded(bool wait);
  bool ProcessMessageGuarded();  // ProcessMessage under the exception handlers
  std::vector<TCustomForm*> FModalForms;
  std::vector<std::vector<TCustomForm*>> FModalDisabled;  // per modal form: the forms it keeps from input
  struct ModalAnswer {
    std::string caption, text;
    bool hasText;
  };
  std::deque<ModalAnswer> FModalAnswers;
  std::string FModalAnswerError;
  // A modal loop on the headless backend found nothing to do: run OnModalIdle, an answer or
  // the next timer; false when none of them could go on.
  bool DriveModal(TCustomForm* f);
  void HintMove(TCustomForm* f, TPoint p);
  void ResetHint();  // frees the tooltip and forgets the control under the pointer
  void ShowHintNow();
  TCustomPopup* FHintWindow = nullptr;
  TControl* FHintControl = nullptr;  // watched: the control under the pointer
  TCustomForm* FHintForm = nullptr;  // watched: its form
  TPoint FHintAt;                     // the pointer, logical screen coordinates
  std::string FHint;
  std::uint64_t FHintTimer = 0;
  int FHintPause = 500;
  int FHintHidePause = 2500;
  bool FShowHint = true;
  TCustomPopup* FPopupPress = nullptr;  // a button went down in it: the mouse stays with it
  bool FSwallowRelease = false;         // a press outside closed the popups: its release goes nowhere
  bool PumpBackend(int timeoutMs);
  bool ProcessMessage();  // one pending message or paint, never idle time
  void Dispatch(const backend::Event& e);
  std::deque<backend::Event> FQueue;
  std::deque<std::function<void()>> FPosted;
  std::mutex FQueuedLock;  // guards FQueued, which other threads add to
  std::deque<std::function<void()>> FQueued;
  bool TakeQueued();       // moves the work queued from other threads to FPosted
  void Settle();           // handles messages and idle work until neither wants more
  std::unique_ptr<backend::Backend> FBackend;
  std::string FBackendNote;
  bool FNoDisplay = false;  // the window backend could not start: headless in its place
  bool FDisplayFailed = false;  // and a display was named: showing a form is an error
  std::vector<TCustomForm*> FForms;
  TCustomForm* FMainForm = nullptr;
  std::string FTitle;
  int FPaintDepth = 0;
  int FRequestedScale = 0;
  bool FTerminated = false;
};

extern TApplication* Application;

}  // namespace vcl

#include "vcl/forms/popup.h"

