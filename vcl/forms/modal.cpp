// Modal forms: ShowModal's nested loop, the input the other forms do not take meanwhile, and
// the answers a headless run gives them.
#include <algorithm>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {

// The push button on f whose caption, '&' marks left out or not, reads caption.
TButton* ButtonByCaption(TWinControl* w, const std::string& caption) {
  TButton* found = nullptr;
  w->ForEachChild([&](TControl* c) {
    if (found || !c->IsWindowed()) return;
    if (auto* b = dynamic_cast<TButton*>(c);
        b && b->Showing() && (b->Caption() == caption || ParseAccel(b->Caption()).text == caption)) {
      found = b;
      return;
    }
    found = ButtonByCaption(static_cast<TWinControl*>(c), caption);
  });
  return found;
}

bool Alive(const TCustomForm* f) {
  const auto& forms = Application->Forms();
  return std::find(forms.begin(), forms.end(), f) != forms.end();
}

}  // namespace

bool TApplication::TakesInput(const TCustomForm* f) const {
  if (FModalForms.empty()) return true;
  const TCustomForm* top = FModalForms.back();
  if (f == top) return true;
  if (auto* p = dynamic_cast<const TCustomPopup*>(f)) return p->RootForm() == top;
  // A form shown after the modal one (a window the dialog opens) takes input; the forms that
  // were there before it do not.
  for (const auto& level : FModalDisabled)
    if (std::find(level.begin(), level.end(), f) != level.end()) return false;
  return true;
}

bool TApplication::DriveModal(TCustomForm* f) {
  if (OnModalIdle && OnModalIdle(f)) return true;
  if (FModalAnswers.empty()) return false;
  const ModalAnswer answer = FModalAnswers.front();
  FModalAnswers.pop_front();
  const std::string& caption = answer.caption;
  if (answer.hasText) {
    auto* edit = dynamic_cast<TCustomEdit*>(f->ActiveControl());
    if (!edit) {
      FModalAnswerError = "no edit has the focus on the form \"" + f->Caption() + "\" for the text \"" + answer.text + "\"";
      return false;
    }
    edit->SetText(answer.text);
  }
  TButton* b = ButtonByCaption(f, caption);
  if (!b || !b->CanFocus()) {
    FModalAnswerError = "no push button \"" + caption + "\" on the form \"" + f->Caption() + "\"";
    return false;
  }
  const TPoint mid = b->Parent()->ClientToForm(TPoint{b->Left() + b->Width() / 2, b->Top() + b->Height() / 2});
  backend::Event e;
  e.window = f->Window() ? f->Window()->id() : 0;
  e.x = mid.X;
  e.y = mid.Y;
  e.type = backend::EventType::MouseDown;
  DeliverMouse(f, e);
  e.type = backend::EventType::MouseUp;
  DeliverMouse(f, e);
  return true;
}

void TCustomForm::Release() {
  Application->Post([this] {
    if (Alive(this)) delete this;
  });
}

bool TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    OnClose(this, action);
  }
  if (action == caNone) {
    FModalResult = mrNone;
    return false;
  }
  if (action == caFree) Release();
  return true;
}

void TCustomForm::ModalLoop() {
  TApplication& app = *Application;
  const bool headless = app.Backend()->headless();
  for (;;) {
    if (app.Terminated()) {
      FModalResult = mrCancel;
      return;
    }
    if (FModalResult != mrNone) {
      if (CloseModal()) return;
      continue;
    }
    if (!FShown) {  // hidden by a handler
      FModalResult = mrCancel;
      return;
    }
    if (app.HandleMessage(!headless) || !headless || FModalResult != mrNone) continue;
    // Nothing can arrive by itself on the headless backend: what answers it is asked, and
    // with nobody to answer the form ends as if cancelled.
    if (!app.DriveModal(this) && FModalResult == mrNone && app.FQueue.empty() && app.FPosted.empty()) {
      FModalResult = mrCancel;
      return;
    }
  }
}

TModalResult TCustomForm::ShowModal() {
  if (FShown || !Enabled() || FModal) throw Exception("Cannot make a visible window modal");
  TApplication& app = *Application;
  TCustomForm* before = ActiveForm();
  app.CloseAllPopups(pcrProgram);
  if (TControl* c = app.CaptureControl()) {
    app.SetCaptureControl(nullptr);
    if (TCustomForm* f = c->ParentForm(); f && f->Window()) f->Window()->setCapture(false);
  }
  std::vector<TCustomForm*> disabled;
  for (TCustomForm* f : app.Forms())
    if (f != this && f->Shown()) disabled.push_back(f);
  app.FModalForms.push_back(this);
  app.FModalDisabled.push_back(std::move(disabled));
  app.FModalAnswerError.clear();
  FModal = true;
  FModalResult = mrNone;
  struct Leave {
    TCustomForm* f;
    ~Leave() {
      f->FModal = false;
      auto& forms = Application->FModalForms;
      auto at = std::find(forms.begin(), forms.end(), f);
      if (at != forms.end()) {
        Application->FModalDisabled.erase(Application->FModalDisabled.begin() + (at - forms.begin()));
        forms.erase(at);
      }
    }
  } leave{this};
  Show();
  // The window is tied to the form that was active (else the main form): the window system
  // keeps it above that one and gives that one no input meanwhile.
  TCustomForm* owner = before && before != this && before->Shown() ? before : app.MainForm();
  if (owner == this || (owner && !owner->Shown())) owner = nullptr;
  const bool tied = Window() && owner && owner->Window();
  if (tied) Window()->setModalFor(owner->Window());
  auto untie = [&] {
    if (tied && Window()) Window()->setModalFor(nullptr);
  };
  try {
    ModalLoop();
  } catch (...) {
    // A handler's exception ends the loop: the form hides and the others take input again.
    untie();
    Hide();
    throw;
  }
  const TModalResult result = FModalResult;
  untie();
  Hide();
  if (before && before != this && Alive(before) && before->Shown()) before->Activate();
  return result;
}

}  // namespace vcl
