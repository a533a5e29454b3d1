// Bit buttons of a standard kind: what a kind sets, Kind reading bkCustom once that is
// changed, what descriptions store of them (text, binary, text byte for byte), a modal form
// closed by their results, and their glyphs at scale 1 and 2.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using testing_support::HeadlessSession;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Adds nothing to TForm but a class name of its own, the one the description below gives in its
// first line.
class TKindsForm : public TForm {
  VCL_CLASS(TKindsForm)
 public:
  explicit TKindsForm(TComponent* AOwner) : TForm(AOwner) {}
};

// A standard OK, a Cancel with its own caption, a No made custom by its Default, a custom one.
const char* const kKindsForm = R"(object KindsForm: TKindsForm
  Left = 0
  Top = 0
  Width = 300
  Height = 120
  Caption = 'Kinds'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object OkBtn: TBitBtn
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    TabOrder = 0
    Kind = bkOK
  end
  object CancelBtn: TBitBtn
    Left = 88
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Give up'
    TabOrder = 1
    Kind = bkCancel
  end
  object NoBtn: TBitBtn
    Left = 168
    Top = 8
    Width = 75
    Height = 25
    Caption = '&No'
    Default = True
    ModalResult = 7
    TabOrder = 2
  end
end
)";

}  // namespace

TEST(BitBtnKind, AKindSetsItsRoleAndFallsBackToCustom) {
  struct Case {
    TBitBtnKind kind;
    const char* caption;
    int result;
    bool isDefault, isCancel;
  };
  // Each row lists what SetKind alone must give. bkHelp and bkClose carry mrNone, so their effect
  // cannot come from a modal result.
  for (const Case& c : std::vector<Case>{{bkOK, "OK", mrOk, true, false},      {bkCancel, "Cancel", mrCancel, false, true},
                                         {bkYes, "&Yes", mrYes, true, false},    {bkNo, "&No", mrNo, false, true},
                                         {bkHelp, "&Help", mrNone, false, false}, {bkClose, "&Close", mrNone, false, false},
                                         {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
                                         {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false}}) {
    SCOPED_TRACE(c.caption);
    // A new button for each row keeps caption, result and flags of the previous kind from leaking
    // into the next.
    TBitBtn b(nullptr);
    b.SetKind(c.kind);
    EXPECT_EQ(b.Kind(), c.kind);
    EXPECT_EQ(b.Caption(), c.caption);
    EXPECT_EQ(b.ModalResult(), c.result);
    EXPECT_EQ(b.Default(), c.isDefault);
    EXPECT_EQ(b.Cancel(), c.isCancel);
    EXPECT_FALSE(b.IsCustomCaption());
    b.SetCaption("Mine");  // a caption of its own keeps the kind
    EXPECT_EQ(b.Kind(), c.kind);
    EXPECT_TRUE(b.IsCustomCaption());
    // A result that no row of the table has, so it differs from what the current kind gives and
    // Kind must drop to bkCustom. The caption change before it did not have that effect.
    b.SetModalResult(mrIgnore + 100);
    EXPECT_EQ(b.Kind(), bkCustom);
  }
}

TEST(BitBtnKind, DescriptionsStoreOnlyWhatTheKindDoesNotGive) {
  RegisterClass<TKindsForm, TForm>();
  TKindsForm a(nullptr);
  ReadComponentFromBytes(&a, Bytes(kKindsForm));
  auto* ok = static_cast<TBitBtn*>(a.FindComponent("OkBtn"));
  auto* cancel = static_cast<TBitBtn*>(a.FindComponent("CancelBtn"));
  auto* no = static_cast<TBitBtn*>(a.FindComponent("NoBtn"));
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(cancel->Caption(), "Give up");  // read before Kind, kept
  EXPECT_TRUE(cancel->Cancel());
  EXPECT_EQ(cancel->ModalResult(), mrCancel);
  // NoBtn has no Kind entry. Its caption, Default and ModalResult are stored one by one, and
  // matching some of what bkNo gives must not turn it into that kind.
  EXPECT_EQ(no->Kind(), bkCustom);
  const std::string text = WriteComponentText(&a);
  // For OkBtn just Kind is written, because its caption, Default and ModalResult follow from bkOK.
  // CancelBtn also writes its caption, since 'Give up' is not the one its kind supplies.
  EXPECT_EQ(text, kKindsForm);
  TKindsForm b(nullptr);
  // The second form is filled from the binary form of the first, so equal texts show that binary
  // loses nothing the text holds.
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), text);
}

TEST(BitBtnKind, ResultsCloseAModalFormAndCloseClosesIt) {
  HeadlessSession s;
  for (TBitBtnKind k : {bkOK, bkCancel, bkClose}) {
    TForm f(nullptr);
    f.SetBounds(0, 0, 200, 80);
    auto* b = new TBitBtn(&f);
    b->SetKind(k);
    b->SetBounds(10, 10, 75, 25);
    b->SetParent(&f);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    int tries = 0;
    // Plays the user while ShowModal runs. Calls made before the form is shown do not count as
    // tries, because the first test short-circuits the second. After two clicks it reports nothing
    // more to do, so a button that fails to close the form is not clicked forever.
    Application->OnModalIdle = [&](TCustomForm* m) {
      if (!m->Shown() || ++tries > 2) return false;
      // The point (20, 20) lies inside the button, which covers 10 to 85 across and 10 to 35 down.
      s.click(m, 20, 20);
      return true;
    };
    const TModalResult r = f.ShowModal();
    // The handler holds references to locals of this pass, so it has to be gone before they are.
    Application->OnModalIdle = nullptr;
    // bkClose has no modal result of its own, yet the form must end with mrCancel. The next check
    // expects that its OnClick is not called, while the other two kinds call it once.
    EXPECT_EQ(r, k == bkOK ? mrOk : mrCancel) << k;
    EXPECT_EQ(clicks, k == bkClose ? 0 : 1) << k;
  }
  // Enter presses the OK kind, Escape the Cancel kind.
  TForm f(nullptr);
  f.SetBounds(0, 0, 200, 80);
  // Focus sits in an edit, so Enter and Escape are not simply keys typed at a focused button. They
  // have to reach the buttons through Default and Cancel.
  auto* edit = new TEdit(&f);
  edit->SetBounds(100, 10, 80, 21);
  edit->SetParent(&f);
  for (TBitBtnKind k : {bkOK, bkCancel}) {
    auto* b = new TBitBtn(&f);
    b->SetKind(k);
    b->SetBounds(10, k == bkOK ? 10 : 40, 75, 25);
    b->SetParent(&f);
  }
  f.SetActiveControl(edit);
  for (std::uint16_t key : {VK_RETURN, VK_ESCAPE}) {
    int tries = 0;
    // Each pass installs a fresh handler before ShowModal, because the previous one refers to that
    // pass's own key and counter. The same form is shown modally twice, so it must be reusable
    // after closing.
    Application->OnModalIdle = [&](TCustomForm* m) {
      if (!m->Shown() || ++tries > 2) return false;
      s.key(m, key);
      return true;
    };
    EXPECT_EQ(f.ShowModal(), key == VK_RETURN ? mrOk : mrCancel);
  }
  Application->OnModalIdle = nullptr;
}

TEST(BitBtnKind, GlyphsAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    HeadlessSession s;
    s.backend().setDefaultScale(scale);
    TForm form(nullptr);
    TForm* f = &form;
    f->SetClientSize(4 * 80 + 8, 70);
    const TBitBtnKind kinds[] = {bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll};
    for (int i = 0; i < 10; ++i) {
      auto* b = new TBitBtn(f);
      b->SetKind(kinds[i]);
      // Four columns, 80 apart, and rows 22 apart. For i = 5 the column is 1 and the row 1, which
      // puts the button at (84, 26). The last row ends at 48 + 21 = 69, just inside the height of
      // 70.
      b->SetBounds(4 + (i % 4) * 80, 4 + (i / 4) * 22, 78, 21);
      b->SetParent(f);
    }
    f->Show();
    s.pump();
    testing_support::SavePng(f, "bitbtn_kinds_scale" + std::to_string(scale));
    EXPECT_EQ(testing_support::DamageCheck(f, "bitbtn_kinds"), "");
    // The OK glyph's green stroke is there, left of the caption.
    bool green = false;
    // Walks the left part of the first button, the bkOK one at (4, 4), in logical units and
    // multiplies by the scale to get device pixels. At scale 2 that samples every other pixel,
    // enough to find one green one, and both loops stop there.
    for (int y = 4; y < 25 && !green; ++y)
      for (int x = 4; x < 40 && !green; ++x) green = testing_support::Pixel(f, x * scale, y * scale) == 0x008000u;
    EXPECT_TRUE(green);
  }
}
