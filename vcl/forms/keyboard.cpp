// Key dispatch: key events to the focused control (the form first with KeyPreview), then
// what no handler stopped: Tab and Shift+Tab, the arrows, Enter and Escape for push buttons,
// Alt with an accelerator, and the characters the control keys type.
#include "vcl/forms.h"
#include "vcl/forms/menubar.h"
#include "vcl/menus.h"

#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr std::uint16_t kVkApps = 0x5D;  // the Menu key
}  // namespace

namespace {

constexpr TShiftState kKeyShift = ssShift | ssAlt | ssCtrl;

// The character a control key types (0: none): Enter, Escape, Backspace, Tab, Ctrl+letter.
char32_t ControlChar(std::uint16_t key, TShiftState shift) {
  if ((shift & ssCtrl) && !(shift & ssAlt) && key >= 'A' && key <= 'Z') return static_cast<char32_t>(key - 'A' + 1);
  if (shift & (ssCtrl | ssAlt)) return 0;
  switch (key) {
    case VK_RETURN: return U'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return U'\t';
    default: return 0;
  }
}

// The push button that Enter (default) or Escape (cancel) clicks when no push button has the
// focus: the first showing, enabled one, depth first.
TButton* FindButton(TWinControl* w, bool wantDefault) {
  TButton* found = nullptr;
  w->ForEachChild([&](TControl* c) {
    if (found || !c->IsWindowed()) return;
    if (auto* b = dynamic_cast<TButton*>(c); b && (wantDefault ? b->Default() : b->Cancel()) && b->CanFocus()) {
      found = b;
      return;
    }
    found = FindButton(static_cast<TWinControl*>(c), wantDefault);
  });
  return found;
}

// Offered to the showing, enabled controls only: a disabled container takes the keys of
// everything inside it out of reach, as it does the mouse.
bool OfferChar(TWinControl* w, char32_t ch) {
  bool taken = false;
  w->ForEachChild([&](TControl* c) {
    if (taken || !c->Visible() || !c->Enabled()) return;
    if (c->DialogChar(ch)) taken = true;
    else if (c->IsWindowed()) taken = OfferChar(static_cast<TWinControl*>(c), ch);
  });
  return taken;
}

}  // namespace

TWinControl* TCustomForm::KeyTarget() {
  return FActiveControl && FActiveControl->CanFocus() ? FActiveControl : this;
}

bool TCustomForm::DialogCharToControls(char32_t ch) { return Enabled() && OfferChar(this, ch); }

bool TCustomForm::DialogKey(std::uint16_t Key, TShiftState Shift) {
  for (TWinControl* c = FActiveControl; c && c != this; c = c->Parent())
    if (c->DialogKeyFromFocus(Key, Shift)) return true;
  if (Shift & ssAlt) {
    // Alt with a letter or digit: an accelerator (Ctrl with Alt types characters on some keyboards).
    if (Shift & ssCtrl) return false;
    const bool accel = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
    return accel && DialogCharToControls(static_cast<char32_t>(Key));
  }
  switch (Key) {
    case VK_F1: {
      // Help for the focused control: the first up its parents with a context or a keyword.
      if ((Shift & kKeyShift) || !Application || !Application->OnHelp.Assigned()) return false;
      TControl* c = FActiveControl ? static_cast<TControl*>(FActiveControl) : this;
      while (c->Parent() && c->HelpContext() == 0 && c->HelpKeyword().empty()) c = c->Parent();
      bool handled = false;
      Application->OnHelp(Application, c, handled);
      return handled;
    }
    case VK_TAB:
      if (Shift & ssCtrl) return false;
      SelectNext(FActiveControl, !(Shift & ssShift), true);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Among the focused control's siblings, tab stops or not.
      if (!FActiveControl || !FActiveControl->Parent() || (Shift & kKeyShift)) return false;
      FActiveControl->Parent()->SelectNext(FActiveControl, Key == VK_RIGHT || Key == VK_DOWN, false);
      return true;
    case VK_RETURN:
    case VK_ESCAPE: {
      if (Shift & kKeyShift) return false;
      TButton* b = nullptr;
      if (Key == VK_RETURN) b = dynamic_cast<TButton*>(FActiveControl);
      if (!b) b = FindButton(this, Key == VK_RETURN);
      if (!b || !b->CanFocus()) return false;
      b->Click();
      return true;
    }
    default:
      return false;
  }
}

void TCustomForm::DeliverChar(char32_t ch) {
  if (ch == 0) return;
  if (FKeyPreview) {
    KeyPress(ch);
    if (ch == 0) return;
  }
  TWinControl* target = KeyTarget();
  if (target != this || !FKeyPreview) target->KeyPress(ch);
}

void TCustomForm::DispatchKey(const backend::Event& e) {
  if (!FShown) return;  // a key still queued for a form hidden since
  // The backend hands keys to the window that has the keyboard.
  if (!Active()) FocusControl(FActiveControl && FActiveControl->CanFocus() ? FActiveControl : nullptr);
  // The menu bar sees every key first: Alt and F10 enter it, and while it is active the keys
  // are its own.
  if (FMenuBar && FMenuBar->FilterKey(e)) return;
  const auto shift = static_cast<TShiftState>(e.shift & kKeyShift);
  if (e.type == backend::EventType::Text) {
    DeliverChar(e.ch);
    return;
  }
  if (e.type == backend::EventType::TextEditing) {
    if (TWinControl* target = KeyTarget(); target != this) target->ImeComposition(e.text);
    return;
  }
  const bool down = e.type == backend::EventType::KeyDown;
  if (!down && e.type != backend::EventType::KeyUp) return;
  std::uint16_t key = e.key;
  auto send = [&](TWinControl* w) {
    if (down)
      w->KeyDown(key, shift);
    else
      w->KeyUp(key, shift);
  };
  // The application's shortcut handlers see every key first.
  if (down && Application && Application->IsShortCut(key, shift)) return;
  if (FKeyPreview) {
    send(this);
    if (key == 0) return;
  }
  // The menu's shortcuts come before the focused control's keys.
  if (down && FMenu && FMenu->IsShortCut(key, shift)) return;
  // Alt with a bar item's accelerator opens it, before the controls' accelerators.
  if (down && shift == ssAlt && FMenuBar && FMenuBar->AltAccelerator(key)) return;
  // Shift+F10 and the Menu key open the focused control's popup menu at its top-left corner.
  if (down && ((key == VK_F10 && shift == ssShift) || (key == kVkApps && shift == 0))) {
    TWinControl* target = KeyTarget();
    if (ContextPopup(target, FormToScreen(target->ClientToForm(TPoint{0, 0})))) return;
  }
  // A preview handler may have moved the focus: the key goes where the focus is now.
  if (TWinControl* target = KeyTarget(); target != this || !FKeyPreview) {
    send(target);
    if (key == 0) return;
  }
  if (!down || DialogKey(key, shift)) return;
  DeliverChar(ControlChar(key, shift));
}

}  // namespace vcl
