// The form's frame and placement: BorderStyle's frame widths, where Position puts the window
// when it is first shown, FormStyle's staying on top and WindowState.
#include <algorithm>

#include "vcl/forms.h"

namespace vcl {

TRect TCustomForm::FrameInsets() const {
  TRect r = BorderInsets();
  r.Top = gfx::clampToInt(0LL + r.Top + MenuBarHeight());
  return r;
}

TRect TCustomForm::BorderInsets() const {
  switch (FBorderStyle) {
    case bsNone: return TRect{};
    case bsSingle:
    case bsDialog: return TRect{3, 3 + kCaption, 3, 3};
    case bsToolWindow: return TRect{3, 3 + kToolCaption, 3, 3};
    case bsSizeToolWin: return TRect{kFrame, kFrame + kToolCaption, kFrame, kFrame};
    default: return TRect{kFrame, kFrame + kCaption, kFrame, kFrame};
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == FBorderStyle) return;
  if (Loading()) {
    // A description gives ClientWidth and ClientHeight after BorderStyle.
    FBorderStyle = v;
    return;
  }
  const TRect was = FrameInsets();
  const long long cw = static_cast<long long>(Width()) - was.Left - was.Right;
  const long long ch = static_cast<long long>(Height()) - was.Top - was.Bottom;
  FBorderStyle = v;
  SetClientSize(static_cast<int>(std::max(0LL, cw)), static_cast<int>(std::max(0LL, ch)));
}

void TCustomForm::SetFormStyle(TFormStyle v) {
  FFormStyle = v;
  if (FWindow) FWindow->setStayOnTop(v == fsStayOnTop);
}

void TCustomForm::SetWindowState(TWindowState v) {
  const TWindowState old = FWindowState;
  FWindowState = v;
  if (Application && Application->MainForm() == this && (old == wsMinimized) != (v == wsMinimized) && !Loading())
    Application->NotifyWindowState(v == wsMinimized);
  if (FWindow && FShown) FWindow->setShowState(static_cast<backend::WindowShowState>(v));
}

void TCustomForm::PlaceOnShow() {
  if (FPlaced || !Application) return;
  FPlaced = true;
  backend::Backend* b = Application->Backend();
  const gfx::Rect dev = b->workArea(nullptr);
  const int s = std::max(FScale, 1);
  const TRect work{dev.left / s, dev.top / s, dev.right / s, dev.bottom / s};
  auto centreOn = [this](const TRect& r) {
    SetBounds(static_cast<int>((static_cast<long long>(r.Left) + r.Right - Width()) / 2),
              static_cast<int>((static_cast<long long>(r.Top) + r.Bottom - Height()) / 2), Width(), Height());
  };
  auto formRect = [](const TCustomForm* f) {
    return TRect{f->Left(), f->Top(), gfx::clampToInt(0LL + f->Left() + f->Width()),
                 gfx::clampToInt(0LL + f->Top() + f->Height())};
  };
  TCustomForm* over = nullptr;
  switch (FPosition) {
    case poDesigned: return;
    case poScreenCenter:
    case poDesktopCenter: centreOn(work); break;
    case poOwnerFormCenter:
      over = dynamic_cast<TCustomForm*>(Owner());
      [[fallthrough]];
    case poMainFormCenter:
      if (!over || !over->Shown()) over = Application->MainForm();
      if (over && over != this && over->Shown())
        centreOn(formRect(over));
      else
        centreOn(work);
      break;
    case poDefault:
    case poDefaultPosOnly: {
      // The window system's choice on the classic platform: a cascade from the work area's
      // corner, one caption's height further for each normal form showing.
      int n = 0;
      for (const TCustomForm* f : Application->Forms())
        if (f != this && f->Shown() && f->FActivates) ++n;
      const int step = (kFrame + kCaption) * (n % 8);
      SetBounds(work.Left + step, work.Top + step, Width(), Height());
      break;
    }
    case poDefaultSizeOnly: return;
  }
  // The caption stays reachable: the top-left corner inside the work area.
  SetBounds(std::clamp(Left(), work.Left, std::max(work.Left, work.Right - Width())),
            std::clamp(Top(), work.Top, std::max(work.Top, work.Bottom - Height())), Width(), Height());
}

}  // namespace vcl
