// Anchors, size constraints, margins and padding, through the window's own resizing.
#include <gtest/gtest.h>

#include "headless.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using testing_support::HeadlessSession;

namespace {

constexpr TAnchors L = AnchorBit(akLeft), T = AnchorBit(akTop), R = AnchorBit(akRight), B = AnchorBit(akBottom);

struct AnchorCase {
  const char* name;
  TAnchors anchors;
  TRect after;  // designed at 20,30 size 60x40 in a 400x300 client, the window then made 500x360
};

}  // namespace

TEST(Anchors, KeepTheDistancesToTheAnchoredEdgesAsTheWindowGrowsAndShrinks) {
  const AnchorCase table[] = {
      {"left top (the default)", L | T, {20, 30, 80, 70}},
      {"right bottom", R | B, {120, 90, 180, 130}},
      {"left right", L | T | R, {20, 30, 180, 70}},
      {"all four", L | T | R | B, {20, 30, 180, 130}},
      {"none: the centre keeps its fraction", 0, {32, 40, 92, 80}},
      {"top only: centred across", T, {32, 30, 92, 70}},
  };
  for (const AnchorCase& c : table) {
    HeadlessSession session;
    TForm form(nullptr);
    form.SetClientSize(400, 300);
    auto* p = new TPanel(&form);
    p->SetParent(&form);
    p->SetBounds(20, 30, 60, 40);
    p->SetAnchors(c.anchors);
    form.Show();
    session.resize(&form, 500, 360);
    EXPECT_EQ(p->BoundsRect(), c.after) << c.name;
    EXPECT_EQ(testing_support::DamageCheck(&form), "") << c.name;
    // Back to the designed size: the designed bounds again, whatever rounding happened on the way.
    session.resize(&form, 400, 300);
    EXPECT_EQ(p->BoundsRect(), (TRect{20, 30, 80, 70})) << c.name;
  }
}

TEST(Anchors, AMoveByCodeTakesNewDistancesAndAnAlignedControlIgnoresAnchors) {
  HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(400, 300);
  auto* ok = new TPanel(&form);
  ok->SetParent(&form);
  ok->SetBounds(300, 260, 75, 25);
  ok->SetAnchors(R | B);
  auto* bar = new TPanel(&form);
  bar->SetParent(&form);
  bar->SetHeight(20);
  bar->SetAlign(alTop);
  bar->SetAnchors(L | T | R | B);
  form.Show();
  session.resize(&form, 420, 310);
  EXPECT_EQ(ok->BoundsRect(), (TRect{320, 270, 395, 295}));
  ok->SetLeft(10);  // 410 from the right edge from now on
  session.resize(&form, 440, 310);
  EXPECT_EQ(ok->Left(), 30);
  EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 440, 20}));
  // Anchors set to the default again: the control stays where it is.
  ok->SetAnchors(L | T);
  session.resize(&form, 300, 200);
  EXPECT_EQ(ok->BoundsRect(), (TRect{30, 270, 105, 295}));
  EXPECT_EQ(testing_support::DamageCheck(&form), "");
}

TEST(Constraints, LimitCodeAlignmentAndTheWindowsOwnResizing) {
  HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(400, 300);
  auto* side = new TPanel(&form);
  side->SetParent(&form);
  side->SetAlign(alLeft);
  side->SetWidth(50);
  side->Constraints()->SetMinWidth(80);
  EXPECT_EQ(side->Width(), 80) << "a new limit applies at once";
  side->SetWidth(500);
  side->Constraints()->SetMaxWidth(120);
  EXPECT_EQ(side->Width(), 120);
  auto* body = new TPanel(&form);
  body->SetParent(&form);
  body->SetAlign(alClient);
  body->Constraints()->SetMaxHeight(250);
  EXPECT_EQ(body->BoundsRect(), (TRect{120, 0, 400, 250}));
  // The form's own limits hold when the window is made smaller than they allow.
  form.Constraints()->SetMinWidth(300);
  form.Constraints()->SetMinHeight(200);
  form.Show();
  session.resize(&form, 100, 100);
  EXPECT_EQ(form.Width(), 300);
  EXPECT_EQ(form.Height(), 200);
  EXPECT_EQ(session.window(&form)->params().clientWidth, form.ClientWidth()) << "the window is told the size it has";
  EXPECT_EQ(testing_support::DamageCheck(&form), "");
}

TEST(Margins, AlignWithMarginsKeepsTheMarginsFreeAndPaddingShrinksTheRoom) {
  TForm form(nullptr);
  form.SetClientSize(200, 100);
  auto* box = new TPanel(&form);
  box->SetParent(&form);
  box->SetBevelOuter(bvNone);
  box->SetAlign(alClient);
  box->Padding()->SetLeft(5);
  box->Padding()->SetTop(6);
  box->Padding()->SetRight(7);
  box->Padding()->SetBottom(8);
  auto* top = new TPanel(&form);
  top->SetParent(box);
  top->SetHeight(20);
  top->SetAlign(alTop);
  top->SetAlignWithMargins(true);  // 3 on every side by default
  auto* rest = new TPanel(&form);
  rest->SetParent(box);
  rest->SetAlign(alClient);
  EXPECT_EQ(top->BoundsRect(), (TRect{8, 9, 190, 29}));
  EXPECT_EQ(rest->BoundsRect(), (TRect{5, 32, 193, 92}));
  top->Margins()->SetBottom(0);
  EXPECT_EQ(rest->Top(), 29);
}

TEST(Anchors, ADescriptionKeepsItsDesignSizeConstraintsAndIconsAndReadsBackAsWritten) {
  // Stored as the classic designer writes them: the panel was designed 300 x 100 wide and is
  // read at 200 x 80, its button anchored to the right and bottom.
  const std::string text =
      "object Form1: TForm\n"
      "  Left = 10\n"
      "  Top = 10\n"
      "  BorderIcons = [biSystemMenu]\n"
      "  Caption = 'Anchors'\n"
      "  ClientHeight = 200\n"
      "  ClientWidth = 400\n"
      "  Constraints.MinHeight = 150\n"
      "  Constraints.MinWidth = 250\n"
      "  FormStyle = fsStayOnTop\n"
      "  OnCloseQuery = nil\n"
      "  DesignSize = (\n"
      "    400\n"
      "    200)\n"
      "  TextHeight = 13\n"
      "  object Panel1: TPanel\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Width = 200\n"
      "    Height = 80\n"
      "    Anchors = [akLeft, akTop, akRight]\n"
      "    TabOrder = 0\n"
      "    DesignSize = (\n"
      "      300\n"
      "      100)\n"
      "    object Panel2: TPanel\n"
      "      Left = 200\n"
      "      Top = 60\n"
      "      Width = 90\n"
      "      Height = 30\n"
      "      Anchors = [akRight, akBottom]\n"
      "      TabOrder = 0\n"
      "    end\n"
      "  end\n"
      "end\n";
  HeadlessSession session;
  TForm form(nullptr);
  ReadComponentFromBytes(&form, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  auto* p1 = static_cast<TPanel*>(form.FindComponent("Panel1"));
  auto* p2 = static_cast<TPanel*>(form.FindComponent("Panel2"));
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(form.BorderIcons(), 1u << biSystemMenu);
  EXPECT_EQ(form.FormStyle(), fsStayOnTop);
  EXPECT_EQ(form.Constraints()->MinWidth(), 250);
  // Once read, Panel2 stands 10 from the right and 10 from the bottom of the panel's client
  // area (200 x 80, the bevel lies inside it), as it did in the 300 x 100 it was designed at.
  EXPECT_EQ(p2->BoundsRect(), (TRect{100, 40, 190, 70}));
  // The description's entries come back as they were; the design size stays as stored.
  std::string written = WriteComponentText(&form);
  EXPECT_NE(written.find("BorderIcons = [biSystemMenu]\n"), std::string::npos) << written;
  EXPECT_NE(written.find("    DesignSize = (\n      300\n      100)\n"), std::string::npos) << written;
  EXPECT_NE(written.find("      Anchors = [akRight, akBottom]\n"), std::string::npos) << written;
  // Panel2 keeps its designed distances, 10 to the right edge and 10 to the bottom, of the
  // size the panel had when it was designed; growing the form by 50 moves it by 50.
  form.Show();
  const int left = p2->Left(), top = p2->Top();
  session.resize(&form, 450, 230);
  EXPECT_EQ(p1->Width(), 250);
  EXPECT_EQ(p2->Left(), left + 50);
  EXPECT_EQ(p2->Top(), top);
  EXPECT_EQ(testing_support::DamageCheck(&form), "");
}
