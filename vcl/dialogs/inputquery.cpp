// The input dialog: a prompt above an edit for each value asked, OK and Cancel below, sized to
// the widest prompt; InputBox and InputQuery show it modally.
#include <algorithm>
#include <memory>
#include <tuple>

#include "vcl/access.h"
#include "vcl/dialogs.h"
#include "vcl/gfx/font.h"

namespace vcl {

namespace {

constexpr int kMargin = 12, kTopMargin = 13, kPromptGap = 3, kEditHeight = 21, kRowGap = 8;
// Bounds of the client width, margins included.
constexpr int kMinWidth = 270, kMaxWidth = 640;
constexpr int kButtonWidth = 75, kButtonHeight = 25, kButtonGap = 6, kButtonTopGap = 12;

}  // namespace

// Prompts and values pair up by index: a prompt without a value starts empty, and values beyond
// the last prompt are not used.
TInputQueryForm::TInputQueryForm(TComponent* AOwner, const std::string& ACaption,
                                 const std::vector<std::string>& APrompts, const std::vector<std::string>& AValues)
    : TForm(AOwner) {
  // Checked before a control is made; FEdits.front() below relies on at least one prompt.
  if (APrompts.empty() || APrompts.size() > kMaxPrompts)
    throw Exception("InputQuery: between 1 and " + std::to_string(kMaxPrompts) + " prompts");
  SetBorderStyle(bsDialog);
  SetBorderIcons(1u << biSystemMenu);
  SetPosition(poScreenCenter);
  SetCaption(ACaption);

  // A prompt starting with a character below a space asks for a password: the edit shows
  // stars, and that character is not shown.
  std::vector<std::string> prompts;
  // Runs parallel to prompts, since the marking character is gone from the text by the time the
  // edits are made.
  std::vector<bool> secret;
  for (const std::string& p : APrompts) {
    // The cast matters where char is signed: the first byte of a non-ASCII UTF-8 prompt would be
    // negative and so pass for a password mark. "\x01Code:" asks for a password under "Code:".
    const bool hidden = !p.empty() && static_cast<unsigned char>(p[0]) < 0x20;
    secret.push_back(hidden);
    prompts.push_back(hidden ? p.substr(1) : p);
  }
  // Widest prompt plus both margins, kept within the bounds: a label of 100 leaves 270, one of 300
  // gives 324, one of 700 is cut to 640.
  int width = kMinWidth;
  for (const std::string& p : prompts) {
    auto* l = new TLabel(this);
    l->SetParent(this);
    l->SetCaption(p);
    FPrompts.push_back(l);
    width = std::max(width, l->Width() + 2 * kMargin);
  }
  width = std::min(width, kMaxWidth);
  // A prompt wider than the most the dialog takes wraps at its width.
  for (TLabel* l : FPrompts)
    if (l->Width() > width - 2 * kMargin) {
      // Wrapping has to come before the rows are placed, because they are spaced by each label's
      // height.
      l->SetWidth(width - 2 * kMargin);
      l->SetWordWrap(true);
    }

  // Top of the next control. With one prompt 13 high: label at 13, edit at 29, buttons at 62,
  // client height 62 + 25 + 13 = 100.
  int y = kTopMargin;
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    TLabel* l = FPrompts[i];
    l->SetName("Prompt" + std::to_string(i + 1));
    l->SetLeft(kMargin);
    l->SetTop(y);
    y += l->Height() + kPromptGap;
    auto* e = new TEdit(this);
    e->SetName("Edit" + std::to_string(i + 1));
    e->SetParent(this);
    e->SetBounds(kMargin, y, width - 2 * kMargin, kEditHeight);
    if (secret[i]) e->SetPasswordChar(U'*');
    e->SetText(i < AValues.size() ? AValues[i] : std::string());
    l->SetFocusControl(e);
    FEdits.push_back(e);
    y += kEditHeight + kRowGap;
  }
  // Swaps the row gap left by the last edit for the wider one above the buttons.
  y += kButtonTopGap - kRowGap;

  // OK and Cancel centred below, the classic way round.
  const int row = 2 * kButtonWidth + kButtonGap;
  // At width 270 the pair takes 156, so OK starts at 57 and Cancel at 138.
  int x = (width - row) / 2;
  for (const auto& [name, caption, result] : {std::tuple{"OKButton", "OK", mrOk}, std::tuple{"CancelButton", "Cancel", mrCancel}}) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetModalResult(result);
    b->SetParent(this);
    b->SetBounds(x, y, kButtonWidth, kButtonHeight);
    (result == mrOk ? FOk : FCancel) = b;
    x += kButtonWidth + kButtonGap;
  }
  FOk->SetDefault(true);
  FCancel->SetCancel(true);
  SetClientSize(width, y + kButtonHeight + kTopMargin);
  SetActiveControl(FEdits.front());
  // With the value selected, typing replaces it.
  FEdits.front()->SelectAll();
}

// In the order of the prompts, one value for each.
std::vector<std::string> TInputQueryForm::Values() const {
  std::vector<std::string> out;
  for (const TEdit* e : FEdits) out.push_back(e->Text());
  return out;
}

void TInputQueryForm::DescribeAccessible(access::Description& d) const {
  TForm::DescribeAccessible(d);
  d.role = access::Role::Dialog;
}

// Anything but OK leaves AValues untouched. After OK it has one value per prompt, whatever its
// size was before. The unique_ptr frees the form on every way out, an exception included.
bool InputQuery(const std::string& ACaption, const std::vector<std::string>& APrompts, std::vector<std::string>& AValues) {
  std::unique_ptr<TInputQueryForm> f(new TInputQueryForm(Application, ACaption, APrompts, AValues));
  if (f->ShowModal() != mrOk) return false;
  AValues = f->Values();
  return true;
}

// Wraps the single prompt and value in vectors; naming the vector type picks the overload above.
// Value is written only after OK.
bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value) {
  std::vector<std::string> values{Value};
  if (!InputQuery(ACaption, std::vector<std::string>{APrompt}, values)) return false;
  Value = values.front();
  return true;
}

// Cancel gives the default back, so the caller cannot tell it from OK on an unchanged text;
// InputQuery can.
std::string InputBox(const std::string& ACaption, const std::string& APrompt, const std::string& ADefault) {
  std::string value = ADefault;
  return InputQuery(ACaption, APrompt, value) ? value : ADefault;
}

}  // namespace vcl
