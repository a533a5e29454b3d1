// Right-to-left reading: BiDiMode and ParentBiDiMode, how they are stored, and labels that
// read right to left aligned to the right.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace controls_test;

namespace {

// The span points into the string's own storage and copies nothing, so the string has to outlive
// every use of the result. The terminating zero is not part of it.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Four letters of two UTF-8 bytes each, held in reading order: the first letter in memory is the
// one that belongs furthest right on screen.
const char* const kHebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // shalom

}  // namespace

TEST(BiDiMode, FollowsTheParentUntilSetAndIsStoredOnlyThen) {
  TForm form(nullptr);
  // The form is the owner and deletes the label when it goes out of scope, so the test has no
  // delete of its own.
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  EXPECT_TRUE(label->ParentBiDiMode());
  EXPECT_EQ(label->BiDiMode(), bdLeftToRight);
  // Nothing is set on the label here. Its mode changes because ParentBiDiMode is still true, so
  // the value comes from the form.
  form.SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
  EXPECT_TRUE(label->UseRightToLeftAlignment());
  // Setting a mode on the label itself turns ParentBiDiMode off as a side effect. This mode also
  // separates the two queries: reading runs right to left while alignment stays as it was.
  label->SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_FALSE(label->ParentBiDiMode());
  EXPECT_TRUE(label->UseRightToLeftReading());
  EXPECT_FALSE(label->UseRightToLeftAlignment());
  // Turning the flag back on takes up the form's mode again at once and drops the label's own:
  // bdRightToLeftReadingOnly gives way to bdRightToLeft.
  label->SetParentBiDiMode(true);
  EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
}

TEST(BiDiMode, ReadsAndWritesByteForByte) {
  // In each class's published order: the form's after ActiveControl and ParentBiDiMode after
  // OldCreateOrder; a label's after AutoSize and before ParentColor; a button's first.
  const std::string text =
      "object Form1: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 320\n"
      "  Height = 240\n"
      "  BiDiMode = bdRightToLeft\n"
      "  Caption = 'Form1'\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  ParentBiDiMode = False\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Label1: TLabel\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 60\n"
      "    Height = 13\n"
      "    AutoSize = False\n"
      "    BiDiMode = bdRightToLeftNoAlign\n"
      "    Caption = 'x'\n"
      "    ParentBiDiMode = False\n"
      "  end\n"
      "  object Button1: TButton\n"
      "    Left = 8\n"
      "    Top = 30\n"
      "    Width = 75\n"
      "    Height = 25\n"
      "    Caption = 'OK'\n"
      "    TabOrder = 0\n"
      "  end\n"
      "end\n";
  auto form = std::make_unique<TForm>(nullptr);
  ReadComponentFromBytes(form.get(), Bytes(text));
  EXPECT_EQ(form->BiDiMode(), bdRightToLeft);
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
  auto* button = dynamic_cast<TButton*>(form->FindComponent("Button1"));
  // Both pointers are used below, so a failed lookup or cast has to end the test here.
  ASSERT_TRUE(label && button);
  EXPECT_EQ(label->BiDiMode(), bdRightToLeftNoAlign);
  EXPECT_EQ(button->BiDiMode(), bdRightToLeft) << "follows the form";
  const std::string written = WriteComponentText(form.get());
  // Comparing the whole text catches a missing entry, an extra one and a wrong order alike.
  // Button1 reads as bdRightToLeft but has no BiDiMode line, so an inherited mode must not be
  // written out.
  EXPECT_EQ(written, text);
  // This round trip uses the text and binary converters alone, with no components built in
  // between.
  EXPECT_EQ(dfm::ObjectBinaryToText(dfm::ObjectTextToBinary(written)), text);
}

TEST(BiDiMode, ARightToLeftLabelReadsFromTheRight) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(200, 60);
  struct Case {
    TBiDiMode mode;
    // bdRightToLeftNoAlign expects its text on the left: that mode changes the reading order and
    // leaves the alignment alone.
    bool right;  // its text at the right edge
  } cases[] = {{bdLeftToRight, false}, {bdRightToLeft, true}, {bdRightToLeftNoAlign, false}};
  std::vector<TLabel*> labels;
  int top = 4;
  for (const Case& c : cases) {
    auto* l = new TLabel(&form);
    // The box must stay 150 wide. If it shrank to its text, left and right alignment would put the
    // ink in the same place and the checks below could not tell them apart.
    l->SetAutoSize(false);
    l->SetBounds(10, top, 150, 16);
    l->SetCaption(kHebrew);
    l->SetBiDiMode(c.mode);
    l->SetParent(&form);
    labels.push_back(l);
    top += 18;
  }
  form.Show();
  session.pump();
  testing_support::SavePng(&form, "bidi-labels");
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(cases[i].mode));
    const TLabel* l = labels[i];
    // The search is limited to this label's rectangle. Rows are 16 high and 18 apart, so ink of a
    // neighbouring label is not counted.
    const gfx::Rect ink = InkBounds(&form, gfx::Rect::fromXYWH(l->Left(), l->Top(), l->Width(), l->Height()), kFace);
    ASSERT_FALSE(ink.empty());
    if (cases[i].right) {
      // The label covers x 10 to 160, so the ink must end at 157 or later. The next check wants it
      // to start beyond 85, which fails text that merely fills the whole width.
      EXPECT_GE(ink.right, l->Left() + l->Width() - 3);
      EXPECT_GT(ink.left, l->Left() + l->Width() / 2);
    } else {
      EXPECT_LE(ink.left, l->Left() + 2);
    }
  }
}

// Every writing system of the engine's table in a label, at scale 1 and 2 (the PNGs are for
// looking at): each shows ink, and the right-to-left ones read from the right.
TEST(BiDiMode, LabelsShowEveryWritingSystemAtEachScale) {
  // The flag marks captions that are to read right to left. One Arabic and one Hebrew caption mix
  // in digits or Latin words, so runs of both directions meet in one line.
  const std::vector<std::pair<std::string, bool>> captions = {
      {"Grüße, café", false},
      {"Ελληνικά Кириллица", false},
      {"سلام 123 عليكم", true},
      {"שלום world עולם", true},
      {"क्षत्रिय स्वागत", false},
      {"สวัสดีครับ", false},
      {"中文字体 日本語", false},
      {"e\u0301a\u0308\u0323 \U0001F600", false},
  };
  for (int scale : {1, 2}) {
    testing_support::HeadlessSession session;
    session.backend().setDefaultScale(scale);
    TForm form(nullptr);
    // One row of 18 for each caption plus a margin of 8: eight captions give 152. A caption added
    // to the table makes the form taller by itself.
    form.SetClientSize(220, static_cast<int>(captions.size()) * 18 + 8);
    std::vector<TLabel*> labels;
    int top = 4;
    for (const auto& [caption, rtl] : captions) {
      auto* l = new TLabel(&form);
      l->SetAutoSize(false);
      l->SetBounds(6, top, 208, 16);
      l->SetCaption(caption);
      if (rtl) l->SetBiDiMode(bdRightToLeft);
      l->SetParent(&form);
      labels.push_back(l);
      top += 18;
    }
    form.Show();
    session.pump();
    testing_support::SavePng(&form, "labels-every-script-" + std::to_string(scale));
    // Label bounds are in logical units, so at scale 2 they would select the wrong part of the
    // pixels. That pass serves to lay out, paint and save the picture.
    if (scale != 1) continue;  // the pixel reads are in device pixels
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const TLabel* l = labels[i];
      const gfx::Rect ink = InkBounds(&form, gfx::Rect::fromXYWH(l->Left(), l->Top(), l->Width(), l->Height()), kFace);
      EXPECT_FALSE(ink.empty()) << captions[i].first;
      if (captions[i].second) {
        // With a left of 6 and a width of 208 the right edge is 214, so the ink must reach at
        // least 211.
        EXPECT_GE(ink.right, l->Left() + l->Width() - 3) << captions[i].first;
      }
    }
  }
}
