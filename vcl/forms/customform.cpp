// The form: its window, size and scale, showing and closing, the pointer's input
// dispatched to its controls.
#include "vcl/forms.h"
#include "vcl/menus.h"

#include <algorithm>

#include "vcl/controls/pointer.h"
#include "vcl/forms/menubar.h"

namespace vcl {

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  FIsForm = true;
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  SetColor(clBtnFace);
  if (Application) Application->FormCreated(this);
}

void TCustomForm::SetMenu(TMainMenu* m) {
  if (m == FMenu && (!m || FMenuBar)) return;
  // Not yet on the screen (a description's Menu is set after its ClientHeight), the client
  // size holds; a shown window keeps its size and its client area changes.
  const int cw = ClientWidth(), ch = ClientHeight();
  SetWatched(&FMenu, m);
  if (m && !FMenuBar) FMenuBar = std::make_unique<TMenuBar>(this);
  if (FMenuBar) FMenuBar->Attach(m);
  if (!FShown && (!Loading() || FClientSizeLoaded)) SetClientSize(cw, ch);
  SettleMenuBar();
}

void TCustomForm::SetClientWidth(int v) {
  if (Loading()) FClientSizeLoaded = true;
  TControl::SetClientWidth(v);
}

void TCustomForm::SetClientHeight(int v) {
  if (Loading()) FClientSizeLoaded = true;
  TControl::SetClientHeight(v);
}

int TCustomForm::MenuBarHeight() const { return FMenuBar ? FMenuBar->Height() : 0; }

void TCustomForm::SettleMenuBar() {
  const int h = MenuBarHeight();
  if (h == FAppliedBarHeight) return;
  FAppliedBarHeight = h;
  UpdateScrollBars();
  Realign();
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
}

void TCustomForm::CheckCaches(std::vector<std::string>& out) const {
  TScrollingWinControl::CheckCaches(out);
  if (!FMenuBar) return;
  FMenuBar->Check(out);
  if (FAppliedBarHeight != MenuBarHeight())
    out.push_back(Name() + ": children aligned for a menu bar of " + std::to_string(FAppliedBarHeight) +
                  " pixels, the bar has " + std::to_string(MenuBarHeight()));
}

// The popup menu of the control or of the nearest parent that has one with AutoPopup opens at
// the screen point; true when one did.
bool TCustomForm::ContextPopup(TControl* c, TPoint screen) {
  for (; c; c = c->Parent()) {
    TPopupMenu* m = c->PopupMenu();
    if (!m) continue;
    if (!m->AutoPopup()) return false;
    m->SetPopupComponent(c);
    m->Popup(screen.X, screen.Y);
    return true;
  }
  return false;
}

TCustomForm::~TCustomForm() {
  if (FMenuBar) FMenuBar->Attach(nullptr);
  Unwatch(&FMenu);
  SetDestroying();
  if (Application) Application->FormHidden(this);  // its popups close before it goes
  Deactivate();
  OnDestroy(this);
  if (Application) Application->FormDestroying(this);
  // The controls go before the window they paint into.
  while (ControlCount() > 0) delete Controls(ControlCount() - 1);
  FWindow.reset();
}

TCustomForm* TControl::ParentForm() const { return static_cast<TCustomForm*>(FormWindow()); }

void TCustomForm::FormReleaseCapture() {
  if (Window()) Window()->setCapture(false);
}

void TCustomForm::PaintNonClient(gfx::Painter& p) {
  TScrollingWinControl::PaintNonClient(p);
  if (!FMenuBar || MenuBarHeight() == 0) return;
  const TRect in = WindowFrameInsets();
  gfx::Painter::Saver save(p);
  p.setOrigin({p.origin().x + in.Left, p.origin().y + in.Top});
  FMenuBar->Paint(p);
}

void TCustomForm::SetClientSize(int w, int h) {
  const TRect in = FrameInsets();
  SetBounds(Left(), Top(), gfx::clampToInt(static_cast<long long>(w) + in.Left + in.Right),
            gfx::clampToInt(static_cast<long long>(h) + in.Top + in.Bottom));
}

TPoint TCustomForm::FormOriginOnScreen() const {
  if (FWindow) {
    // Device pixels to logical ones, rounded down as the loop rounds events.
    const gfx::Point o = FWindow->clientOrigin();
    auto down = [s = FScale](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    return TPoint{down(o.x), down(o.y)};
  }
  const TRect in = WindowFrameInsets();
  return TPoint{gfx::clampToInt(static_cast<long long>(Left()) + in.Left), gfx::clampToInt(static_cast<long long>(Top()) + in.Top)};
}

TPoint TCustomForm::ClientOriginOnScreen() const {
  const TPoint o = FormOriginOnScreen();
  return TPoint{o.X, gfx::clampToInt(static_cast<long long>(o.Y) + MenuBarHeight())};
}

namespace {
TPoint Offset(TPoint p, TPoint o, int sign) {
  return TPoint{gfx::clampToInt(static_cast<long long>(p.X) + sign * static_cast<long long>(o.X)),
                gfx::clampToInt(static_cast<long long>(p.Y) + sign * static_cast<long long>(o.Y))};
}
}  // namespace

TPoint TCustomForm::ClientToScreen(TPoint p) const { return Offset(p, ClientOriginOnScreen(), 1); }
TPoint TCustomForm::ScreenToClient(TPoint p) const { return Offset(p, ClientOriginOnScreen(), -1); }
TPoint TCustomForm::FormToScreen(TPoint p) const { return Offset(p, FormOriginOnScreen(), 1); }
TPoint TCustomForm::ScreenToForm(TPoint p) const { return Offset(p, FormOriginOnScreen(), -1); }

void TCustomForm::CreateParams(backend::WindowParams& p) {
  p.title = Caption();
  p.left = Left();
  p.top = Top();
  using backend::WindowFrame;
  static constexpr WindowFrame kFrames[] = {WindowFrame::None,   WindowFrame::Single, WindowFrame::Sizeable,
                                            WindowFrame::Dialog, WindowFrame::Tool,   WindowFrame::SizeableTool};
  p.frame = kFrames[FBorderStyle <= bsSizeToolWin ? FBorderStyle : bsSizeable];
  p.resizable = Resizable();
  p.stayOnTop = FFormStyle == fsStayOnTop;
  // A dialog's frame has neither box; the help box shows only without them, as on the
  // classic platform.
  const bool boxes = FBorderStyle == bsSingle || FBorderStyle == bsSizeable;
  p.systemMenu = (FBorderIcons & (1u << biSystemMenu)) != 0 && FBorderStyle != bsNone;
  p.minimizeBox = boxes && p.systemMenu && (FBorderIcons & (1u << biMinimize));
  p.maximizeBox = boxes && p.systemMenu && (FBorderIcons & (1u << biMaximize));
  p.helpBox = p.systemMenu && (FBorderIcons & (1u << biHelp)) && !p.minimizeBox && !p.maximizeBox;
}

void TCustomForm::TextChanged() {
  if (FWindow) FWindow->setTitle(Caption());
}

int TCustomForm::LogicalClientWidth() const {
  const TRect in = WindowFrameInsets();
  return static_cast<int>(std::clamp(static_cast<long long>(Width()) - in.Left - in.Right, 0LL, 0LL + gfx::kMaxSide / FScale));
}
int TCustomForm::LogicalClientHeight() const {
  const TRect in = WindowFrameInsets();
  return static_cast<int>(std::clamp(static_cast<long long>(Height()) - in.Top - in.Bottom, 0LL, 0LL + gfx::kMaxSide / FScale));
}

// The framebuffer and the window at the logical client size times the scale.
void TCustomForm::SizeFramebuffer() {
  const int w = LogicalClientWidth() * FScale, h = LogicalClientHeight() * FScale;
  if (w != FFramebuffer.width() || h != FFramebuffer.height()) {
    FFramebuffer.resize(w, h, ColorToRGB(Color()));
    if (FWindow) FWindow->setClientSize(w, h);
  }
}

void TCustomForm::Resize() {
  // A client area past the framebuffer's largest is refused here, before anything allocates.
  const TRect in = WindowFrameInsets();
  const long long cw = static_cast<long long>(Width()) - in.Left - in.Right, ch = static_cast<long long>(Height()) - in.Top - in.Bottom;
  if (!gfx::fitsFramebuffer(cw * FScale, ch * FScale))
    throw EOutOfMemory("a client area of " + std::to_string(cw) + " x " + std::to_string(ch) +
                       " pixels exceeds the largest framebuffer, " + std::to_string(gfx::kMaxFramebufferArea) + " pixels");
  if (FShown) {
    SizeFramebuffer();
    InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  }
  // The bar's rows follow the width (a change of their count realigns at the next paint).
  if (FMenuBar) FMenuBar->LayoutChanged();
  TScrollingWinControl::Resize();
}

void TCustomForm::SetScale(int s) {
  s = std::clamp(s, 1, 4);
  // Set before the window opens, it is the program's choice: the screen's does not replace it.
  if (!FWindow) FScaleChosen = true;
  if (s == FScale) return;
  FScale = s;
  if (!FShown) {
    // A hidden window keeps its size for the scale it will show at.
    if (FWindow) FWindow->setClientSize(LogicalClientWidth() * FScale, LogicalClientHeight() * FScale);
    return;
  }
  SizeFramebuffer();
  FDirty.clear();
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
}

void TCustomForm::WindowScaleChanged(int s) {
  if (!FScaleChosen && Application && Application->RequestedScale() == 0) SetScale(s);
}

void TCustomForm::Show() {
  if (FShown) return;
  if (!FWindow) {
    backend::Backend* b = Application->Backend();
    // A display was named and cannot be used: said, not replaced by a form nobody sees.
    // (With no display named, or headless asked for, the form is drawn in memory.)
    if (Application->FDisplayFailed) throw Exception("the form cannot be shown: " + Application->FBackendNote);
    const int requested = FScaleChosen ? FScale : Application->RequestedScale();
    FScale = requested ? requested : std::clamp(b->defaultScale(), 1, 4);
    PlaceOnShow();
    backend::WindowParams wp;
    CreateParams(wp);
    wp.scale = FScale;
    wp.clientWidth = LogicalClientWidth() * FScale;
    wp.clientHeight = LogicalClientHeight() * FScale;
    FWindow = b->createWindow(wp);
    // The screen the window opened on decides, unless the program did.
    if (!requested && std::clamp(FWindow->scale(), 1, 4) != FScale) {
      FScale = std::clamp(FWindow->scale(), 1, 4);
      FWindow->setClientSize(LogicalClientWidth() * FScale, LogicalClientHeight() * FScale);
    }
    if (FIcon.width > 0) FWindow->setIcon(FIcon, FIconMask.empty() ? nullptr : FIconMask.data());
  }
  FShown = true;
  SetVisible(true);
  FFramebuffer.resize(LogicalClientWidth() * FScale, LogicalClientHeight() * FScale, ColorToRGB(Color()));
  HandleNeeded();
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  FWindow->show();
  // The window's first size report reaches OnResize, then the form is shown.
  Resize();
  OnShow(this);
  // Shown, the form is active: its active control (or the first tab stop) gets the focus.
  if (FShown && FActivates) FocusOnShow();
  if (FShown && FWindowState != wsNormal && FWindow) FWindow->setShowState(static_cast<backend::WindowShowState>(FWindowState));
}

void TCustomForm::Hide() {
  if (!FShown) return;
  FShown = false;
  if (Application) Application->FormHidden(this);
  Deactivate();
  SetVisible(false);
  DestroyHandle();
  if (FWindow) FWindow->hide();
  OnHide(this);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FModal) {
    // The modal loop asks OnCloseQuery and OnClose when it sees the result.
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  OnClose(this, action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::DoCreate() { OnCreate(this); }

void TCustomForm::SetIcon(const gfx::Image& image, const std::vector<std::uint8_t>& mask) {
  FIcon = image;
  // The window reads a 32 x 32 mask; any other size is not one.
  FIconMask = mask.size() == 32u * 32u && image.width == 32 && image.height == 32 ? mask : std::vector<std::uint8_t>{};
  if (FWindow) FWindow->setIcon(FIcon, FIconMask.empty() ? nullptr : FIconMask.data());
}

void TCustomForm::RepaintAll() {
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  if (Application) Application->PaintAll();
}

void TCustomForm::UpdateCursor(TControl* under) {
  TCursor cur = crDefault;
  for (TControl* c = under; c; c = c->Parent())
    if (c->Cursor() != crDefault) {
      cur = c->Cursor();
      break;
    }
  if (FWindow) FWindow->setCursor(cur);
}

namespace {
// A press on target at p (form client coordinates), where the loop tells double clicks, for
// every backend alike, from the press's time: the second press of a pair has ssDouble and,
// for the left button, runs DblClick before its mouse down. A press on a control's frame,
// scroll bars or menu bar (outside its client area) is never one: those parts are not its own.
void DeliverPress(TControl& target, TMouseButton button, TPoint p, TShiftState shift, std::int64_t time) {
  TPoint l = target.FormToClient(p);
  const bool inClient = l.X >= 0 && l.Y >= 0 && l.X < target.ClientWidth() && l.Y < target.ClientHeight();
  const bool takesDoubles = inClient && (target.ControlStyle() & csDoubleClicks) != 0;
  if (Pointer().PressIsDouble(&target, button, p, time, takesDoubles)) {
    shift |= ssDouble;
    if (button == mbLeft && (target.ControlStyle() & csClickEvents)) {
      // The handler may free the control: its mouse down is then for nobody.
      TControl* watched = &target;
      Watch(&watched);
      target.DblClick();
      Unwatch(&watched);
      if (!watched) return;
      l = target.FormToClient(p);  // the handler may have moved it
    }
  }
  target.MouseDown(button, shift, l.X, l.Y);
}
}  // namespace

void TCustomForm::DispatchMouse(const backend::Event& e) {
  TPointerState& pointer = Pointer();
  TPoint p{e.x, e.y};
  auto button = static_cast<TMouseButton>(static_cast<int>(e.button));
  if (FMenuBar && Enabled() && FMenuBar->Mouse(e)) {
    if (e.type == backend::EventType::MouseDown) pointer.Press(this, button);
    if (e.type == backend::EventType::MouseUp) pointer.Release(button);
    return;
  }
  // A disabled form takes no mouse input; a capture it holds still sees its moves and release.
  TControl* hit = Enabled() ? ControlAtPos(FormToClient(p)) : nullptr;
  TControl* target = Application->CaptureControl() ? Application->CaptureControl() : hit;
  switch (e.type) {
    case backend::EventType::MouseDown: {
      pointer.Press(this, button);
      // A left press activates the form and focuses the control under it, before its mouse
      // events; a form that never activates (a popup) leaves the focus where it is.
      if (button == mbLeft && !Application->CaptureControl() && Enabled() && FActivates) {
        FocusOnClick(hit);
        hit = Enabled() ? ControlAtPos(FormToClient(p)) : nullptr;  // a focus handler may have changed what is there
        target = hit;
      }
      if (!target) return;
      if (button == mbLeft && (target->ControlStyle() & csCaptureMouse)) {
        Application->SetCaptureControl(target);
        if (FWindow) FWindow->setCapture(true);
      }
      const std::int64_t time = e.time ? e.time : Application->Backend()->nowMs();
      DeliverPress(*target, button, p, static_cast<TShiftState>(e.shift | pointer.Held()), time);
      break;
    }
    case backend::EventType::MouseUp: {
      pointer.Release(button);
      if (!target) return;
      if (button == mbLeft && Application->CaptureControl()) {
        Application->SetCaptureControl(nullptr);
        if (FWindow) FWindow->setCapture(false);
      }
      TPoint l = target->FormToClient(p);
      target->MouseUp(button, static_cast<TShiftState>(e.shift | pointer.Held()), l.X, l.Y);
      if (button == mbRight && Application->Popups().empty()) ContextPopup(target, FormToScreen(p));
      break;
    }
    case backend::EventType::MouseMove: {
      Application->SetHoverControl(hit);
      UpdateCursor(target);
      if (!target) return;
      TPoint l = target->FormToClient(p);
      target->MouseMove(static_cast<TShiftState>(e.shift | pointer.Held()), l.X, l.Y);
      break;
    }
    case backend::EventType::Wheel: {
      int notches = e.wheel;
      for (TControl* c = hit; c; c = c->Parent())
        if (c->MouseWheel(static_cast<TShiftState>(e.shift | pointer.Held()), notches, c->FormToClient(p), e.horizontal))
          break;
      break;
    }
    default:
      break;
  }
}

void TCustomForm::WindowResized(int clientWidth, int clientHeight) {
  if (FScale > 1 && clientWidth == LogicalClientWidth() && clientHeight == LogicalClientHeight()) {
    // Only the device remainder changed (a size that is no multiple of the scale): the
    // window shows the framebuffer again.
    if (FWindow && FShown) FWindow->present(FFramebuffer, gfx::Region(FFramebuffer.bounds()));
    return;
  }
  // A window made larger than a framebuffer can be keeps its width and gets the height that
  // fits; Resize then tells the window the size it has.
  const long long s = FScale;
  if (!gfx::fitsFramebuffer(clientWidth * s, clientHeight * s))
    clientHeight = static_cast<int>(gfx::kMaxFramebufferArea / (std::max(clientWidth, 1) * s * s));
  // The window's client area holds the menu bar; the outer size follows the window.
  const TRect in = WindowFrameInsets();
  SetBounds(Left(), Top(), gfx::clampToInt(static_cast<long long>(clientWidth) + in.Left + in.Right),
            gfx::clampToInt(static_cast<long long>(clientHeight) + in.Top + in.Bottom));
}

}  // namespace vcl
