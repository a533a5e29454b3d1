// The message dialog's form: its icon, its text measured through the text engine and wrapped
// at half the work area's width, its buttons in the classic order, and its keys.
#include <algorithm>

#include "vcl/access.h"
#include "vcl/clipbrd.h"
#include "vcl/dialogs.h"
#include "vcl/gfx/font.h"

namespace vcl {

namespace {

// Spacing in pixels at the default font: the margins around everything, the gaps between the
// icon and the text and between the text and the buttons, the buttons' size and spacing.
constexpr int kHorzMargin = 12, kVertMargin = 13, kHorzSpacing = 15, kVertSpacing = 16;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonSpacing = 6;
constexpr int kIconSize = 32;

struct ButtonKind {
  const char* caption;
  TModalResult result;
};
constexpr ButtonKind kButtonKinds[] = {
    {"&Yes", mrYes},      {"&No", mrNo},          {"OK", mrOk},           {"Cancel", mrCancel},
    {"&Abort", mrAbort},  {"&Retry", mrRetry},    {"&Ignore", mrIgnore},  {"&All", mrAll},
    {"N&o to All", mrNoToAll}, {"Yes to &All", mrYesToAll}, {"&Help", mrNone}, {"&Close", mrClose},
};

}  // namespace

std::string TMessageForm::ButtonCaption(TMsgDlgBtn b) { return b <= mbClose ? kButtonKinds[b].caption : ""; }
TModalResult TMessageForm::ButtonResult(TMsgDlgBtn b) { return b <= mbClose ? kButtonKinds[b].result : mrNone; }

std::string TMessageForm::TypeCaption(TMsgDlgType t) {
  switch (t) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    default: return Application ? Application->Title() : std::string();
  }
}

TMessageForm::TMessageForm(TComponent* AOwner, const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
    : TForm(AOwner), FMessage(Msg), FType(DlgType) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(1u << biSystemMenu);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetCaption(TypeCaption(DlgType));
  if (Buttons == 0) Buttons = mbOKOnly;

  int textLeft = kHorzMargin;
  int textTop = kVertMargin;
  if (DlgType != mtCustom) {
    FIcon = new TMessageIcon(this);
    FIcon->SetKind(DlgType);
    FIcon->SetBounds(kHorzMargin, kVertMargin, kIconSize, kIconSize);
    FIcon->SetParent(this);
    textLeft += kIconSize + kHorzSpacing;
  }

  // The text: wrapped at half the work area, then the label is as wide as its widest line
  // (breaking greedily again at that width gives the same lines).
  FLabel = new TLabel(this);
  FLabel->SetName("Message");
  FLabel->SetShowAccelChar(false);
  FLabel->SetWordWrap(true);
  FLabel->SetAutoSize(false);
  FLabel->SetParent(this);
  FLabel->SetCaption(Msg);
  int wrapAt = 480;
  if (Application && Application->HasBackend()) {
    const gfx::Rect work = Application->Backend()->workArea(nullptr);
    wrapAt = std::max(160, (work.right - work.left) / 2);
  }
  auto font = FLabel->EffectiveFont().Handle();
  const std::vector<std::string> lines = FLabel->TextLines(wrapAt);
  int textWidth = 0;
  for (const std::string& l : lines) textWidth = std::max(textWidth, font->textWidth(l));
  const int textHeight = static_cast<int>(std::max<std::size_t>(lines.size(), 1)) * font->lineHeight();
  FLabel->SetBounds(textLeft, textTop, std::max(textWidth, 1), textHeight);

  // The buttons, in the classic order.
  std::vector<TButton*> row;
  const TMsgDlgBtn defaultKind = (Buttons & MsgDlgButton(mbOK)) ? mbOK : (Buttons & MsgDlgButton(mbYes)) ? mbYes : mbRetry;
  const TMsgDlgBtn cancelKind = (Buttons & MsgDlgButton(mbCancel)) ? mbCancel : (Buttons & MsgDlgButton(mbNo)) ? mbNo : mbOK;
  for (int k = mbYes; k <= mbClose; ++k) {
    if (!(Buttons & MsgDlgButton(static_cast<TMsgDlgBtn>(k)))) continue;
    auto* b = new TButton(this);
    b->SetName(std::string("Button") + std::to_string(row.size() + 1));
    b->SetCaption(kButtonKinds[k].caption);
    b->SetModalResult(kButtonKinds[k].result);
    b->SetDefault(k == defaultKind);
    b->SetCancel(k == cancelKind);
    if (k == mbHelp) b->OnClick = MakeEvent(this, &TMessageForm::HelpClick);
    b->SetParent(this);
    FButtons[k] = b;
    row.push_back(b);
  }
  const int n = static_cast<int>(row.size());
  const int rowWidth = n * kButtonWidth + (n - 1) * kButtonSpacing;
  const int contentBottom = std::max(FIcon ? kVertMargin + kIconSize : 0, textTop + textHeight);
  const int clientWidth = std::max(textLeft + textWidth + kHorzMargin, rowWidth + 2 * kHorzMargin);
  const int buttonTop = contentBottom + kVertSpacing;
  int x = (clientWidth - rowWidth) / 2;
  for (TButton* b : row) {
    b->SetBounds(x, buttonTop, kButtonWidth, kButtonHeight);
    x += kButtonWidth + kButtonSpacing;
  }
  SetClientSize(clientWidth, buttonTop + kButtonHeight + kVertMargin);
  if (FButtons[defaultKind]) SetActiveControl(FButtons[defaultKind]);
}

void TMessageForm::HelpClick(TObject*) {
  if (!Application || !Application->OnHelp.Assigned()) return;
  bool handled = false;
  Application->OnHelp(Application, this, handled);
}

void TMessageForm::KeyPress(char32_t& Key) {
  // A button's accelerator letter presses it without Alt too: nothing else here types.
  if (Key > U' ' && DialogCharToControls(Key)) Key = 0;
  TForm::KeyPress(Key);
}

std::string TMessageForm::AsText() const {
  const std::string rule = "---------------------------\n";
  std::string buttons;
  for (const TButton* b : FButtons)
    if (b) buttons += ParseAccel(b->Caption()).text + "   ";
  return rule + Caption() + "\n" + rule + FMessage + "\n" + rule + buttons + "\n" + rule;
}

void TMessageForm::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if ((Shift & ssCtrl) && !(Shift & (ssAlt | ssShift)) && (Key == 'C' || Key == VK_INSERT)) {
    Clipboard()->SetAsText(AsText());
    Key = 0;
    return;
  }
  TForm::KeyDown(Key, Shift);
}

void TMessageForm::DescribeAccessible(access::Description& d) const {
  TForm::DescribeAccessible(d);
  d.role = access::Role::Dialog;
  d.description = FMessage;
}

}  // namespace vcl
