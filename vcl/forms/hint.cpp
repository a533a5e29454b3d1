// Hints: the tooltip that shows a control's hint after the pointer rests on it, and the
// application's Hint with OnHint.
#include <algorithm>

#include "vcl/forms.h"
#include "vcl/forms/popup.h"
#include "vcl/gfx/font.h"
#include "vcl/timers.h"

namespace vcl {

namespace {

// The tooltip: the text on clInfoBk inside a one-pixel frame, two pixels of room around it.
class THintWindow : public TCustomPopup {
  VCL_CLASS(THintWindow)
 public:
  explicit THintWindow(TComponent* AOwner) : TCustomPopup(AOwner) {
    SetFrame(pfSingle);
    SetColor(clInfoBk);
  }
  void SetText(const std::string& t) {
    FText = t;
    Invalidate();
  }
  TPoint Size() const {
    auto font = EffectiveFont().Handle();
    return TPoint{static_cast<int>(font->textWidth(FText)) + 6, font->lineHeight() + 4};
  }

 protected:
  void PaintPopup(TCanvas& c) override {
    c.Font()->SetColor(clInfoText);
    c.Brush()->SetStyle(bsClear);
    c.TextOut(3, 2, FText);
    c.Brush()->SetStyle(bsSolid);
  }

 private:
  std::string FText;
};

// The ShowHint that holds for c: its own, or its parent's while ParentShowHint.
bool ShowsHint(const TControl* c) {
  for (; c; c = c->Parent())
    if (!c->ParentShowHint() || !c->Parent()) return c->ShowHint();
  return false;
}

}  // namespace

std::string TApplication::GetShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

std::string TApplication::GetLongHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

void TApplication::SetShowHint(bool v) {
  FShowHint = v;
  if (!v) CancelHint();
}

void TApplication::ResetHint() {
  CancelHint();
  delete FHintWindow;
  FHintWindow = nullptr;
  SetWatched(&FHintControl, static_cast<TControl*>(nullptr));
  SetWatched(&FHintForm, static_cast<TCustomForm*>(nullptr));
  FHint.clear();
}

bool TApplication::HintShowing() const { return FHintWindow && FHintWindow->IsOpen(); }

void TApplication::CancelHint() {
  LoopTimers().Stop(FHintTimer);
  FHintTimer = 0;
  if (HintShowing()) FHintWindow->CloseUp();
}

// The pointer moved to p over f: a new control under it hides the tooltip, tells OnHint, and
// waits HintPause again.
void TApplication::HintMove(TCustomForm* f, TPoint p) {
  TControl* hit = f->Enabled() ? f->ControlAtPos(f->FormToClient(p), true) : nullptr;
  if (!hit) hit = f;
  FHintAt = f->FormToScreen(p);
  if (hit == FHintControl) return;
  CancelHint();
  SetWatched(&FHintControl, hit);
  SetWatched(&FHintForm, f);
  const std::string longHint = GetLongHint(hit->Hint());
  if (longHint != FHint) {
    FHint = longHint;
    if (OnHint) OnHint(this);
    for (TApplicationListener* l : std::vector<TApplicationListener*>(FListeners))
      if (std::find(FListeners.begin(), FListeners.end(), l) != FListeners.end()) l->AppHint();
  }
  if (!FShowHint || !ShowsHint(hit) || GetShortHint(hit->Hint()).empty()) return;
  FHintTimer = LoopTimers().Start(std::max(FHintPause, 1), [this] { ShowHintNow(); });
}

void TApplication::ShowHintNow() {
  LoopTimers().Stop(FHintTimer);
  FHintTimer = 0;
  if (HintShowing()) {  // shown long enough
    FHintWindow->CloseUp();
    return;
  }
  if (!FHintControl || !FHintForm || !FHintForm->Shown() || !FPopups.empty()) return;
  if (!FHintWindow) FHintWindow = new THintWindow(this);
  auto* w = static_cast<THintWindow*>(FHintWindow);
  w->SetText(GetShortHint(FHintControl->Hint()));
  const TPoint size = w->Size();
  // Below the pointer, clear of the arrow.
  const int x = FHintAt.X, y = FHintAt.Y + 20;
  w->PopupAtScreen(FHintForm, TRect{x, y, x + size.X, y + size.Y});
  FHintTimer = LoopTimers().Start(std::max(FHintHidePause, 1), [this] { ShowHintNow(); });
}

}  // namespace vcl
