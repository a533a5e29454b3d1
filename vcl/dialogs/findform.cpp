// The find and replace dialog's form: its fields, boxes and buttons, filled from the
// component and read back into it before each of its events.
#include "vcl/access/description.h"
#include "vcl/dialogs.h"

namespace vcl {

namespace {

// Gap in pixels between the form's edges and its controls; the rows and the client size are built
// from it.
constexpr int kMargin = 8;

TButton* AddButton(TForm* f, const char* name, const char* caption, int x, int y) {
  auto* b = new TButton(f);
  b->SetName(name);
  b->SetCaption(caption);
  b->SetBounds(x, y, 75, 23);
  b->SetParent(f);
  return b;
}

TCheckBox* AddCheck(TForm* f, const char* name, const char* caption, int x, int y) {
  auto* c = new TCheckBox(f);
  c->SetName(name);
  c->SetCaption(caption);
  c->SetBounds(x, y, 152, 17);
  c->SetParent(f);
  return c;
}

// Makes one row: an edit and the label naming it. The edit comes first because the label needs it
// as focus control, so that the accelerator in the caption leads to the edit. The label sits 4
// lower to centre its 13 pixels on the edit's 21: (21 - 13) / 2 = 4.
TEdit* AddField(TForm* f, const char* name, const char* caption, int y) {
  auto* e = new TEdit(f);
  e->SetName(name);
  e->SetBounds(90, y, 170, 21);
  e->SetParent(f);
  auto* l = new TLabel(f);
  l->SetCaption(caption);
  l->SetBounds(kMargin, y + 4, 80, 13);
  l->SetParent(f);
  l->SetFocusControl(e);
  return e;
}

}  // namespace

// The component owns the form, yet its destructor deletes the form itself, before the base
// destructors run. replace settles for the form's whole life which controls exist: without it
// FReplace, FReplaceBtn and FReplaceAll stay null, and the other methods test for that.
TFindDialogForm::TFindDialogForm(TFindDialog* dialog, bool replace) : TForm(dialog), FDialog(dialog) {
  SetBorderStyle(bsDialog);
  SetAutoScroll(false);  // laid out to fit: no scroll bars for parts shown later
  SetBorderIcons(1u << biSystemMenu);
  SetPosition(poScreenCenter);
  SetCaption(replace ? "Replace" : "Find");
  SetKeyPreview(false);
  FFind = AddField(this, "FindWhat", "Fi&nd what:", kMargin);
  FFind->OnChange = MakeEvent(this, &TFindDialogForm::FindChange);
  int y = kMargin + 28;
  if (replace) {
    FReplace = AddField(this, "ReplaceWith", "Re&place with:", y);
    y += 28;
  }
  // Top of the check boxes, below the last field: 44 in a find dialog, 72 in a replace dialog,
  // where the second field pushes it down by 28.
  const int boxesTop = y + 8;
  FWhole = AddCheck(this, "WholeWord", "Match &whole word only", kMargin, boxesTop);
  FCase = AddCheck(this, "MatchCase", "Match &case", kMargin, boxesTop + 24);
  const int bx = 268;
  FFindNext = AddButton(this, "FindNext", "&Find Next", bx, kMargin);
  FFindNext->SetDefault(true);
  FFindNext->OnClick = MakeEvent(this, &TFindDialogForm::FindNextClick);
  // Top of the next button in the right column, 29 apart. Cancel ends at 37 in a find dialog; in a
  // replace dialog Replace takes 37, Replace All 66 and Cancel 95.
  int by = kMargin + 29;
  if (replace) {
    FReplaceBtn = AddButton(this, "Replace", "&Replace", bx, by);
    FReplaceBtn->OnClick = MakeEvent(this, &TFindDialogForm::ReplaceClick);
    FReplaceAll = AddButton(this, "ReplaceAll", "Replace &All", bx, by + 29);
    FReplaceAll->OnClick = MakeEvent(this, &TFindDialogForm::ReplaceAllClick);
    by += 58;
  }
  FCancel = AddButton(this, "Cancel", "Cancel", bx, by);
  FCancel->SetCancel(true);
  FCancel->OnClick = MakeEvent(this, &TFindDialogForm::CancelClick);
  // The direction, beside the boxes; the replace dialog searches down only, as the classic one does.
  FDirection = new TGroupBox(this);
  FDirection->SetName("Direction");
  FDirection->SetCaption("Direction");
  FDirection->SetBounds(164, boxesTop - 8, 96, 48);
  FDirection->SetParent(this);
  // Fill leaves the group's visibility alone in a replace dialog, so hiding it here lasts.
  FDirection->SetVisible(!replace);
  FUp = new TRadioButton(this);
  FUp->SetName("Up");
  FUp->SetCaption("&Up");
  FUp->SetBounds(6, 20, 38, 17);
  FUp->SetParent(FDirection);
  FDown = new TRadioButton(this);
  FDown->SetName("Down");
  FDown->SetCaption("&Down");
  FDown->SetBounds(46, 20, 48, 17);
  FDown->SetParent(FDirection);
  // As high as the taller column needs. Find: boxes end at 85, buttons at 60, so 85 + 8 = 93.
  // Replace: boxes end at 113, buttons at 118, so 118 + 8 = 126. The width is 268 + 75 + 8 = 351.
  SetClientSize(bx + 75 + kMargin, std::max(boxesTop + 24 + 17, by + 23) + kMargin);
  OnClose = MakeEvent(this, &TFindDialogForm::FormClose);
  Fill();
}

// Runs at the end of the constructor, so every control must exist by then, and again when Execute
// finds the form hidden. SetOptions does not reach the form, so options changed while it shows
// appear in the controls at the next Fill.
void TFindDialogForm::Fill() {
  const TFindOptions o = FDialog->Options();
  auto has = [o](TFindOption f) { return (o & FindOption(f)) != 0; };
  FFind->SetText(FDialog->FindText());
  // The cast holds because FReplace exists only if the constructor got replace, which Execute
  // takes from IsReplace().
  if (FReplace) FReplace->SetText(static_cast<TReplaceDialog*>(FDialog)->ReplaceText());
  FWhole->SetChecked(has(frWholeWord));
  FWhole->SetVisible(!has(frHideWholeWord));
  FWhole->SetEnabled(!has(frDisableWholeWord));
  FCase->SetChecked(has(frMatchCase));
  FCase->SetVisible(!has(frHideMatchCase));
  FCase->SetEnabled(!has(frDisableMatchCase));
  if (!FReplace) FDirection->SetVisible(!has(frHideUpDown));
  FDirection->SetEnabled(!has(frDisableUpDown));
  FUp->SetEnabled(!has(frDisableUpDown));
  FDown->SetEnabled(!has(frDisableUpDown));
  (has(frDown) ? FDown : FUp)->SetChecked(true);
  // Called directly so that the buttons match the text even if setting it raised no change event;
  // the sender is not used.
  FindChange(nullptr);
}

// Nothing to find: the buttons that search are disabled.
void TFindDialogForm::FindChange(TObject*) {
  const bool any = !FFind->Text().empty();
  FFindNext->SetEnabled(any);
  if (FReplaceBtn) FReplaceBtn->SetEnabled(any);
  if (FReplaceAll) FReplaceAll->SetEnabled(any);
}

// Must run before an event, so that its handler finds the current text and options in the
// component. Flags without a control here, such as the hide and disable ones, pass through
// unchanged. Example: Options 3 (frDown, frFindNext) with Match case ticked and action
// frReplaceAll becomes 1 + 32 + 1024 = 1057.
void TFindDialogForm::Take(TFindOptions action) {
  // The action flags of the last click go out as well, so at most the one passed in is set
  // afterwards.
  TFindOptions o = FDialog->Options() &
                   ~(FindOption(frFindNext) | FindOption(frReplace) | FindOption(frReplaceAll) | FindOption(frWholeWord) |
                     FindOption(frMatchCase) | FindOption(frDown));
  if (FWhole->Checked()) o |= FindOption(frWholeWord);
  if (FCase->Checked()) o |= FindOption(frMatchCase);
  // A replace dialog reports frDown whatever the hidden radio buttons hold.
  if (FReplace || FDown->Checked()) o |= FindOption(frDown);
  // Written to the fields directly, as a friend: SetFindText and SetReplaceText would set the text
  // of the very edits being read.
  FDialog->FOptions = o | action;
  FDialog->FFindText = FFind->Text();
  if (FReplace) static_cast<TReplaceDialog*>(FDialog)->FReplaceText = FReplace->Text();
}

// The form stays open after the event, so the user can go on to the next match.
void TFindDialogForm::FindNextClick(TObject*) {
  Take(FindOption(frFindNext));
  FDialog->OnFind(FDialog);
}

void TFindDialogForm::ReplaceClick(TObject*) {
  Take(FindOption(frReplace));
  static_cast<TReplaceDialog*>(FDialog)->OnReplace(FDialog);
}

void TFindDialogForm::ReplaceAllClick(TObject*) {
  Take(FindOption(frReplaceAll));
  static_cast<TReplaceDialog*>(FDialog)->OnReplace(FDialog);
}

// Goes through CloseDialog, so Cancel ends in FormClose like other ways of closing.
void TFindDialogForm::CancelClick(TObject*) { FDialog->CloseDialog(); }

// Hiding instead of freeing keeps the component's FForm valid for the next Execute. Take(0) stores
// the fields with no action flag before OnClose runs; the next Fill then brings back what was
// typed, after Cancel too.
void TFindDialogForm::FormClose(TObject*, TCloseAction& action) {
  action = caHide;
  Take(0);
  FDialog->OnClose(FDialog);
}

void TFindDialogForm::DescribeAccessible(access::Description& d) const {
  TForm::DescribeAccessible(d);
  d.role = access::Role::Dialog;
}

}  // namespace vcl
