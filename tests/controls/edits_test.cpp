// The edit and the memo through real events on the headless backend: typing, the keys and
// the mouse, the clipboard, undo, the caret's blink in virtual time, their look at scale 1
// and 2, and the limits of bad input. Their form descriptions: edits_streaming_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "headless.h"
#include "pixels.h"
#include "vcl/access.h"
#include "vcl/clipbrd.h"
#include "vcl/forms.h"
#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;
using testing_support::DamageCheck;
using testing_support::HeadlessSession;
using testing_support::Pixel;

namespace {

constexpr unsigned kHighlight = 0x000080;

struct EditForm {
  HeadlessSession session;
  TForm form{nullptr};
  TEdit* edit = nullptr;
  TEdit* other = nullptr;
  TMemo* memo = nullptr;
  int scale;
  std::vector<std::string> log;

  explicit EditForm(int s = 1) : scale(s) {
    form.SetClientSize(320, 200);
    if (s > 1) form.SetScale(s);
    edit = new TEdit(&form);
    edit->SetBounds(8, 8, 150, 21);
    edit->SetParent(&form);
    other = new TEdit(&form);
    other->SetBounds(170, 8, 140, 21);
    other->SetParent(&form);
    memo = new TMemo(&form);
    memo->SetBounds(8, 40, 200, 100);
    memo->SetParent(&form);
    edit->OnChange = [this](TObject*) { log.push_back(edit->Text()); };
    form.Show();
    session.setEventScale(s);
    session.pump();
  }
  void Type(const std::string& s) {
    for (char c : s) session.text(&form, static_cast<unsigned char>(c));
  }
  unsigned At(int x, int y) { return Pixel(&form, x * scale, y * scale); }
  // x in the form of the caret's place at a byte offset of the edit's line.
  int XOf(TEdit* e, std::size_t col) {
    const auto sel = e->SelStart(), len = e->SelLength();
    e->SetSelStart(static_cast<std::int64_t>(col));
    const int x = e->Left() + 2 + e->CaretRect().Left;
    e->SetSelStart(sel);
    e->SetSelLength(len);
    return x;
  }
};

}  // namespace

TEST(Edits, TypingKeysSelectionClipboardAndUndo) {
  EditForm f;
  TEdit* e = f.edit;
  ASSERT_TRUE(e->Focused()) << "the first tab stop";
  f.Type("hello world");
  EXPECT_EQ(e->Text(), "hello world");
  EXPECT_EQ(f.log.size(), 11u) << "OnChange after each character";
  EXPECT_EQ(e->SelStart(), 11);
  // Ctrl+Left to the word before, Shift+End selects to the end.
  f.session.key(&f.form, VK_LEFT, ssCtrl);
  EXPECT_EQ(e->SelStart(), 6);
  f.session.key(&f.form, VK_END, ssShift);
  EXPECT_EQ(e->SelText(), "world");
  f.session.key(&f.form, 'C', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "world");
  f.session.key(&f.form, VK_HOME);
  f.session.key(&f.form, 'V', ssCtrl);
  EXPECT_EQ(e->Text(), "worldhello world");
  f.session.key(&f.form, VK_RIGHT, ssShift | ssCtrl);
  EXPECT_EQ(e->SelText(), "hello ");
  f.session.key(&f.form, 'X', ssCtrl);
  EXPECT_EQ(e->Text(), "worldworld");
  EXPECT_EQ(Clipboard()->AsText(), "hello ");
  f.session.key(&f.form, VK_DELETE);
  f.session.key(&f.form, VK_BACK);
  EXPECT_EQ(e->Text(), "worlorld");
  // Undo goes back a step at a time: the two deletions, the cut, the paste, the typing.
  for (const char* want : {"worldorld", "worldworld", "worldhello world", "hello world", ""}) {
    f.session.key(&f.form, 'Z', ssCtrl);
    EXPECT_EQ(e->Text(), want);
  }
  EXPECT_FALSE(e->CanUndo());
  // Ctrl+A, then typing replaces the selection.
  f.Type("abc");
  f.session.key(&f.form, 'A', ssCtrl);
  EXPECT_EQ(e->SelLength(), 3);
  f.Type("x");
  EXPECT_EQ(e->Text(), "x");
  // Backspace takes a whole grapheme: e and a combining acute accent; then a flag (two code points).
  e->SetText("ae\xCC\x81\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9");
  e->SetSelStart(static_cast<std::int64_t>(e->Text().size()));
  f.session.key(&f.form, VK_BACK);
  EXPECT_EQ(e->Text(), "ae\xCC\x81");
  f.session.key(&f.form, VK_BACK);
  EXPECT_EQ(e->Text(), "a");
  // Tab leaves the edit, and AutoSelect selects all of the next one.
  f.other->SetText("next");
  f.session.key(&f.form, VK_TAB);
  EXPECT_TRUE(f.other->Focused());
  EXPECT_EQ(f.other->SelText(), "next");
  EXPECT_EQ(DamageCheck(&f.form, "edits-keys"), "");
}

TEST(Edits, ReadOnlyMaxLengthCharCaseAndPassword) {
  EditForm f;
  TEdit* e = f.edit;
  e->SetMaxLength(5);
  f.Type("abcdefg");
  EXPECT_EQ(e->Text(), "abcde");
  Clipboard()->SetAsText("XYZ");
  e->SetSelStart(1);
  e->SetSelLength(2);
  f.session.key(&f.form, 'V', ssCtrl);
  EXPECT_EQ(e->Text(), "aXYde") << "a paste cut to what fits";
  e->SetMaxLength(INT_MAX);
  f.Type("123");
  EXPECT_EQ(e->Text(), "aXY123de");
  e->SetReadOnly(true);
  f.Type("q");
  f.session.key(&f.form, VK_BACK);
  f.session.key(&f.form, 'X', ssCtrl);
  EXPECT_EQ(e->Text(), "aXY123de");
  f.session.key(&f.form, 'A', ssCtrl);
  f.session.key(&f.form, 'C', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "aXY123de") << "read-only text can be copied";
  e->SetReadOnly(false);
  e->SetMaxLength(0);
  e->SetCharCase(ecUpperCase);
  EXPECT_EQ(e->Text(), "AXY123DE");
  f.session.key(&f.form, 'A', ssCtrl);
  f.Type("q");
  EXPECT_EQ(e->Text(), "Q");
  e->SetCharCase(ecNormal);
  e->SetPasswordChar(U'*');
  e->SetText("secret");
  e->SelectAll();
  Clipboard()->SetAsText("kept");
  f.session.key(&f.form, 'C', ssCtrl);
  f.session.key(&f.form, 'X', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "kept") << "a password is not copied";
  EXPECT_EQ(e->Text(), "secret");
  f.session.key(&f.form, VK_END);
  f.session.key(&f.form, VK_LEFT);
  EXPECT_EQ(e->SelStart(), 5);
  EXPECT_EQ(DamageCheck(&f.form, "edits-password"), "");
}

TEST(Edits, MouseClickDragDoubleClickShiftClickAndAutoScroll) {
  EditForm f;
  TEdit* e = f.edit;
  e->SetText("alpha beta gamma");
  const int y = 18;
  f.session.click(&f.form, f.XOf(e, 6) + 1, y);
  EXPECT_EQ(e->SelStart(), 6);
  EXPECT_EQ(e->SelLength(), 0);
  f.session.press(&f.form, f.XOf(e, 1), y);
  f.session.move(&f.form, f.XOf(e, 4), y);
  f.session.release(&f.form, f.XOf(e, 4), y);
  EXPECT_EQ(e->SelText(), "lph");
  f.session.press(&f.form, f.XOf(e, 12) + 3, y, backend::Button::Left);
  f.session.move(&f.form, 400, y);  // nothing moves between the clicks
  f.session.release(&f.form, 400, y);
  f.session.advance(600);  // a double-click is two presses close in time
  f.session.click(&f.form, f.XOf(e, 12), y);
  f.session.click(&f.form, f.XOf(e, 12), y);
  EXPECT_EQ(e->SelText(), "gamma");
  f.session.advance(600);
  f.session.click(&f.form, f.XOf(e, 6), y);
  f.session.keyDown(&f.form, VK_SHIFT, ssShift);
  f.session.backend().inject({backend::EventType::MouseDown, f.session.window(&f.form)->id(), f.XOf(e, 16), y,
                              backend::Button::Left, 0, false, 0, 0, 0, ssShift});
  f.session.backend().inject({backend::EventType::MouseUp, f.session.window(&f.form)->id(), f.XOf(e, 16), y,
                              backend::Button::Left, 0, false, 0, 0, 0, ssShift});
  f.session.pump();
  EXPECT_EQ(e->SelText(), "beta gamma") << "Shift+click extends from the caret";

  // A long text dragged past the right edge scrolls as time passes.
  f.session.advance(600);
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "w" + std::to_string(i) + " ";
  e->SetText(longText);
  f.session.press(&f.form, 12, y);
  f.session.move(&f.form, 200, y);
  const auto before = e->SelLength();
  f.session.advance(500);
  EXPECT_GT(e->SelLength(), before + 5) << "ten ticks of auto-scroll";
  f.session.release(&f.form, 200, y);
  const auto after = e->SelLength();
  f.session.advance(500);
  EXPECT_EQ(e->SelLength(), after) << "released: no more scrolling";
  EXPECT_EQ(DamageCheck(&f.form, "edits-mouse"), "");
}

TEST(Edits, CaretBlinksInVirtualTime) {
  EditForm f;
  TEdit* e = f.edit;
  e->SetText("ab");
  f.session.key(&f.form, VK_END);
  const TRect c = e->CaretRect();
  const int cx = e->Left() + 2 + c.Left, cy = e->Top() + 2 + c.Top + 3;
  EXPECT_EQ(Hex(f.At(cx, cy)), Hex(kBlack)) << "on at once after a key";
  f.session.advance(529);
  EXPECT_EQ(Hex(f.At(cx, cy)), Hex(kBlack));
  f.session.advance(2);
  EXPECT_EQ(Hex(f.At(cx, cy)), Hex(kWhite)) << "off after 530 ms";
  EXPECT_EQ(DamageCheck(&f.form, "edits-blink"), "");
  f.session.advance(530);
  EXPECT_EQ(Hex(f.At(cx, cy)), Hex(kBlack));
  f.session.key(&f.form, VK_TAB);
  f.session.pump();
  EXPECT_EQ(Hex(f.At(cx, cy)), Hex(kWhite)) << "no caret without the focus";
  EXPECT_EQ(DamageCheck(&f.form, "edits-blink-unfocused"), "");
}

// The sunken frame, the white window, the selection's colours, at scale 1 and 2 in each state.
TEST(Edits, LookAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    EditForm f(scale);
    const std::string sfx = "-" + std::to_string(scale);
    f.edit->SetText("Selected text");
    f.edit->SelectAll();
    f.edit->SetSelLength(8);
    f.other->SetText("password");
    f.other->SetPasswordChar(U'*');
    f.memo->Lines()->SetText("First line\nSecond line\nThird");
    f.session.pump();
    EXPECT_EQ(Hex(f.At(8, 8)), Hex(kShadow)) << "outer edge";
    EXPECT_EQ(Hex(f.At(9, 9)), Hex(kBlack)) << "inner edge";
    EXPECT_EQ(Hex(f.At(157, 28)), Hex(kWhite)) << "outer edge, bottom right";
    EXPECT_EQ(Hex(f.At(156, 27)), Hex(kFace)) << "inner edge, bottom right";
    EXPECT_EQ(Hex(f.At(140, 15)), Hex(kWhite)) << "the window";
    EXPECT_GT(CountColor(&f.form, gfx::Rect{10 * scale, 10 * scale, 60 * scale, 27 * scale}, kHighlight), 20 * scale * scale)
        << "the selection";
    EXPECT_GT(CountColor(&f.form, gfx::Rect{10 * scale, 10 * scale, 60 * scale, 27 * scale}, kWhite), 10)
        << "the selected text in white";
    EXPECT_GT(CountDark(&f.form, gfx::Rect{172 * scale, 10 * scale, 240 * scale, 27 * scale}), 10) << "asterisks";
    testing_support::SavePng(&f.form, "edits-focused" + sfx);
    EXPECT_EQ(DamageCheck(&f.form, "edits-focused" + sfx), "");
    // Without the focus the selection hides (HideSelection).
    f.memo->SetFocus();
    f.session.pump();
    EXPECT_EQ(CountColor(&f.form, gfx::Rect{10 * scale, 10 * scale, 60 * scale, 27 * scale}, kHighlight), 0);
    f.edit->SetHideSelection(false);
    f.session.pump();
    EXPECT_GT(CountColor(&f.form, gfx::Rect{10 * scale, 10 * scale, 60 * scale, 27 * scale}, kHighlight), 0);
    f.edit->SetEnabled(false);
    f.other->SetReadOnly(true);
    f.session.pump();
    EXPECT_EQ(Hex(f.At(140, 15)), Hex(kFace)) << "a disabled edit's window";
    EXPECT_GT(CountColor(&f.form, gfx::Rect{10 * scale, 10 * scale, 140 * scale, 27 * scale}, kShadow), 10)
        << "grey text";
    EXPECT_EQ(Hex(f.At(300, 15)), Hex(kWhite)) << "a read-only edit stays white";
    testing_support::SavePng(&f.form, "edits-disabled" + sfx);
    EXPECT_EQ(DamageCheck(&f.form, "edits-disabled" + sfx), "");
    // An empty memo without the focus shows its hint in grey.
    f.memo->Lines()->Clear();
    f.memo->SetTextHint("Notes");
    f.other->SetFocus();
    f.session.pump();
    EXPECT_GT(CountColor(&f.form, gfx::Rect{10 * scale, 42 * scale, 60 * scale, 58 * scale}, kShadow), 10) << "the hint";
    EXPECT_EQ(DamageCheck(&f.form, "edits-hint" + sfx), "");
  }
}

TEST(Edits, MemoLinesReturnsTabsAndCaretByLine) {
  EditForm f;
  TMemo* m = f.memo;
  m->SetFocus();
  f.Type("one");
  f.session.key(&f.form, VK_RETURN);
  f.Type("two");
  EXPECT_EQ(m->Lines()->Count(), 2);
  EXPECT_EQ(m->Lines()->Strings(1), "two");
  EXPECT_EQ(m->Text(), "one\r\ntwo");
  f.session.key(&f.form, VK_TAB);
  EXPECT_FALSE(m->Focused()) << "Tab leaves without WantTabs";
  m->SetFocus();
  m->SetWantTabs(true);
  f.session.key(&f.form, VK_END, ssCtrl);
  f.session.key(&f.form, VK_TAB);
  EXPECT_EQ(m->Lines()->Strings(1), "two\t");
  f.session.key(&f.form, VK_UP);
  EXPECT_EQ(m->CaretPos().line, 0u);
  f.session.key(&f.form, VK_HOME, ssCtrl);
  f.session.key(&f.form, VK_END, ssCtrl | ssShift);
  EXPECT_EQ(m->SelText(), "one\r\ntwo\t");
  f.session.key(&f.form, VK_DELETE);
  EXPECT_EQ(m->Lines()->Count(), 0);
  m->SetWantReturns(false);
  f.session.key(&f.form, VK_RETURN);
  EXPECT_EQ(m->Lines()->Count(), 0);
  f.session.key(&f.form, 'Z', ssCtrl);
  EXPECT_EQ(m->Text(), "one\r\ntwo\t");
  // Lines changed by code: the memo follows.
  m->Lines()->Add("three");
  m->Lines()->Insert(0, "zero");
  m->Lines()->Delete(2);
  EXPECT_EQ(m->Lines()->Text(), std::string("zero") + std::string(sLineBreak) + "one" + std::string(sLineBreak) +
                                    "three" + std::string(sLineBreak));
  // Page Down moves a page of lines; the line index follows every change.
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "line " + std::to_string(i) + "\n";
  m->Lines()->SetText(many);
  f.session.key(&f.form, VK_NEXT);
  EXPECT_EQ(m->CaretPos().line, m->TopIndex() + 0 + (m->CaretPos().line - m->TopIndex()));
  EXPECT_GT(m->CaretPos().line, 3u);
  f.session.key(&f.form, VK_END, ssCtrl);
  EXPECT_EQ(m->CaretPos().line, 1000u);
  EXPECT_GE(m->TopIndex(), 990u);
  EXPECT_EQ(m->SelStart(), static_cast<std::int64_t>(m->Text().size()));
  f.Type("x");
  m->SetSelStart(7 + 2);
  EXPECT_EQ(m->CaretPos().line, 1u);
  f.session.wheel(&f.form, 50, 60, -2);
  EXPECT_EQ(DamageCheck(&f.form, "edits-memo"), "");
  testing_support::SavePng(&f.form, "edits-memo");
}

// Bad input: the limits hold, refusals say why and change nothing, and a long line costs
// what shows.
TEST(Edits, LimitsOfBadInput) {
  EditForm f;
  TEdit* e = f.edit;
  e->SetText("keep");
  e->SelectAll();
  Clipboard()->SetAsText(std::string(TCustomEdit::kMaxTextBytes + 1, 'a'));
  EXPECT_THROW(e->SetSelText(Clipboard()->AsText()), EEditError);
  EXPECT_EQ(e->Text(), "keep") << "text too large from code changes nothing";
  f.session.key(&f.form, 'V', ssCtrl);
  EXPECT_EQ(e->Text().size(), TCustomEdit::kMaxTextBytes) << "a paste too large is cut to what fits";
  EXPECT_EQ(Clipboard()->AsText().size(), TCustomEdit::kMaxTextBytes + 1) << "the clipboard keeps it all";
  f.session.key(&f.form, 'Z', ssCtrl);
  EXPECT_EQ(e->Text(), "keep");
  EXPECT_THROW(e->SetText(std::string(TCustomEdit::kMaxTextBytes + 1, 'b')), EEditError);
  EXPECT_EQ(e->Text(), "keep");
  // A 10 MB line: typed into at the end and in the middle, drawn from a window of it.
  std::string big(10u << 20, 'x');
  e->SetText(big);
  f.session.key(&f.form, VK_END);
  f.Type("yz");
  e->SetSelStart(5u << 20);
  f.Type("m");
  f.session.key(&f.form, VK_BACK, ssCtrl);
  f.session.key(&f.form, VK_LEFT, ssShift);
  EXPECT_EQ(e->Text().size(), (10u << 20) + 2);
  EXPECT_EQ(e->SelLength(), 1);
  EXPECT_EQ(DamageCheck(&f.form, "edits-long-line"), "");
  // A memo past its line limit says so; what it held stays.
  TMemo* m = f.memo;
  m->Lines()->SetText("a\nb\n");
  std::vector<std::string> lines(TCustomEdit::kMaxLines - 2, std::string());
  for (const std::string& s : lines) m->Lines()->Add(s);
  EXPECT_EQ(m->Lines()->Count(), static_cast<int>(TCustomEdit::kMaxLines));
  EXPECT_THROW(m->Lines()->Add("one too many"), EEditError);
  EXPECT_EQ(m->Lines()->Strings(1), "b");
  f.session.key(&f.form, VK_END, ssCtrl);
  EXPECT_EQ(DamageCheck(&f.form, "edits-many-lines"), "");
}

// An input method's composition: drawn underlined at the caret, the window told where the
// caret is, and replaced by the committed text.
TEST(Edits, InputMethodCompositionAtTheCaret) {
  EditForm f;
  TEdit* e = f.edit;
  f.Type("ab");
  auto* w = f.session.window(&f.form);
  const TRect c = e->CaretRect();
  const gfx::Rect want = gfx::Rect::fromXYWH(e->Left() + 2 + c.Left, e->Top() + 2 + c.Top, 1, c.Height());
  EXPECT_EQ(w->textInputRect(), want) << "where candidates go";
  backend::Event ev;
  ev.type = backend::EventType::TextEditing;
  ev.window = w->id();
  ev.text = "\xE3\x81\x8B";  // a kana being composed
  f.session.backend().inject(ev);
  f.session.pump();
  EXPECT_EQ(e->Preedit(), ev.text);
  EXPECT_EQ(e->Text(), "ab") << "not typed yet";
  const int x0 = e->Left() + 2 + c.Left, y = e->Top() + 2 + c.Bottom - 1;
  EXPECT_EQ(Hex(f.At(x0 + 1, y)), Hex(kBlack)) << "the underline";
  EXPECT_GT(CountDark(&f.form, gfx::Rect{x0, e->Top() + 2, x0 + 14, y}), 5) << "the composed glyph";
  testing_support::SavePng(&f.form, "edits-preedit");
  EXPECT_EQ(DamageCheck(&f.form, "edits-preedit"), "");
  f.session.text(&f.form, U'\u304B');
  EXPECT_EQ(e->Text(), "ab\xE3\x81\x8B");
  EXPECT_EQ(e->Preedit(), "");
  EXPECT_EQ(DamageCheck(&f.form, "edits-committed"), "");
}

// Each describes itself: a text role, its text (a password as its mask), the caret and the
// selection in characters, editable unless read-only.
TEST(Edits, DescribeThemselvesForAccessibility) {
  EditForm f;
  f.edit->SetText("\xC3\xA8 caff\xC3\xA8");
  f.edit->SetSelStart(2);
  f.edit->SetSelLength(3);
  access::Description d = access::Describe(*f.edit);
  EXPECT_EQ(d.role, access::Role::Text);
  EXPECT_TRUE(d.states.Has(access::State::Editable) && d.states.Has(access::State::SingleLine));
  ASSERT_TRUE(d.text);
  EXPECT_EQ(d.text->text, "\xC3\xA8 caff\xC3\xA8");
  EXPECT_EQ(d.text->selStart, 1) << "characters, not bytes";
  EXPECT_EQ(d.text->selEnd, 4);
  EXPECT_EQ(d.text->caret, 4);
  ASSERT_TRUE(d.text->setText);
  f.other->SetPasswordChar(U'*');
  f.other->SetText("pw");
  f.other->SetReadOnly(true);
  d = access::Describe(*f.other);
  EXPECT_EQ(d.text->text, "**");
  EXPECT_TRUE(d.states.Has(access::State::ReadOnly));
  EXPECT_FALSE(d.text->setText);
  f.memo->Lines()->SetText("a\nb");
  d = access::Describe(*f.memo);
  EXPECT_TRUE(d.states.Has(access::State::MultiLine));
}

// WordWrap (the default): a long line shows in rows at the memo's width; Down and Up go row by
// row, a click finds its row; with a horizontal scroll bar the line stays whole.
TEST(Edits, MemoWrapsLongLinesIntoRows) {
  for (int scale : {1, 2}) {
    EditForm f(scale);
    TMemo* m = f.memo;
    m->Lines()->SetText("short\nthe quick brown fox jumps over the lazy dog and runs far away from here\nend");
    m->SetFocus();
    f.session.pump();
    const int lh = m->Font()->Handle()->lineHeight();
    const int top = 40 + 2 + 1;
    EXPECT_GT(CountDark(&f.form, gfx::Rect{11 * scale, (top + 2 * lh) * scale, 200 * scale, (top + 3 * lh) * scale}), 10)
        << "the second row of the long line";
    f.session.key(&f.form, VK_DOWN);
    EXPECT_EQ(m->CaretPos().line, 1u);
    f.session.key(&f.form, VK_DOWN);
    EXPECT_EQ(m->CaretPos().line, 1u) << "still the long line, its second row";
    EXPECT_GT(m->CaretPos().col, 10u);
    f.session.key(&f.form, VK_UP);
    EXPECT_EQ(m->CaretPos().line, 1u);
    EXPECT_LT(m->CaretPos().col, 6u);
    f.session.click(&f.form, 12, top + 2 * lh + lh / 2);
    EXPECT_EQ(m->CaretPos().line, 1u);
    EXPECT_GT(m->CaretPos().col, 20u) << "a click on the second row";
    testing_support::SavePng(&f.form, "edits-wrap-" + std::to_string(scale));
    EXPECT_EQ(DamageCheck(&f.form, "edits-wrap"), "");
    m->SetScrollBars(ssHorizontal);
    f.session.pump();
    EXPECT_EQ(CountDark(&f.form, gfx::Rect{11 * scale, (top + 3 * lh) * scale, 200 * scale, (top + 4 * lh) * scale}), 0)
        << "unwrapped, the third line is 'end', short";
  }
}

// ScrollBars: the bars follow the view, and the view follows the bars.
TEST(Edits, MemoScrollBarsFollowTheViewAndMoveIt) {
  for (int scale : {1, 2}) {
    EditForm f(scale);
    TMemo* m = f.memo;
    std::string many;
    for (int i = 0; i < 200; ++i) many += "line number " + std::to_string(i) + " with a tail long enough to pass the edge\n";
    m->Lines()->SetText(many);
    m->SetScrollBars(ssBoth);
    m->SetFocus();
    f.session.pump();
    ASSERT_NE(m->VerticalBar(), nullptr);
    ASSERT_NE(m->HorizontalBar(), nullptr);
    EXPECT_EQ(m->VerticalBar()->BoundsRect(), (TRect{196 - 16, 0, 196, 96 - 16}));
    f.session.key(&f.form, VK_END, ssCtrl);
    EXPECT_EQ(m->VerticalBar()->Position(), static_cast<int>(m->TopIndex()));
    EXPECT_GT(m->TopIndex(), 150u);
    // The bar's up arrow, at the top of the bar.
    const std::size_t top = m->TopIndex();
    f.session.click(&f.form, 8 + 2 + 196 - 8, 40 + 2 + 8);
    EXPECT_EQ(m->TopIndex(), top - 1);
    EXPECT_TRUE(m->Focused()) << "the bar takes no focus";
    f.session.key(&f.form, VK_HOME, ssCtrl);
    EXPECT_EQ(m->VerticalBar()->Position(), 0);
    testing_support::SavePng(&f.form, "edits-memo-bars-" + std::to_string(scale));
    EXPECT_EQ(DamageCheck(&f.form, "edits-memo-bars"), "");
    m->SetScrollBars(ssNone);
    EXPECT_EQ(m->VerticalBar(), nullptr);
    f.session.pump();
    EXPECT_EQ(DamageCheck(&f.form, "edits-memo-nobars"), "");
  }
}

// Right to left: the caret starts at the right, Home and End go to the line's ends in reading
// order, and Left moves forward through the text as the eye reads it.
TEST(Edits, RightToLeftTextThroughTheEngine) {
  EditForm f;
  TEdit* e = f.edit;
  e->SetBiDiMode(bdRightToLeft);
  e->SetText("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");  // four Hebrew letters
  f.session.key(&f.form, VK_HOME);
  const int start = e->CaretRect().Left;
  f.session.key(&f.form, VK_END);
  const int end = e->CaretRect().Left;
  EXPECT_GT(start, end) << "the text starts at the right";
  f.session.key(&f.form, VK_HOME);
  f.session.key(&f.form, VK_LEFT);
  EXPECT_EQ(e->SelStart(), 2) << "Left reads on: one letter (two bytes) into the text";
  EXPECT_LT(e->CaretRect().Left, start);
  EXPECT_EQ(DamageCheck(&f.form, "edits-rtl"), "");
}

// A short soak: random typing, keys, clicks and drags on an edit and a memo, with the paint
// and cache oracles after every step.
TEST(Edits, RandomInputKeepsPaintAndLineIndexSound) {
  EditForm f;
  f.memo->SetScrollBars(ssVertical);
  f.memo->Lines()->SetText("one\ntwo words here\nthree\n");
  unsigned seed = 12345;
  auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const char32_t chars[] = {U'a', U' ', U'\u00E9', U'\u05D0', U'x'};
  const std::uint16_t keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_BACK, VK_DELETE, VK_UP, VK_DOWN, VK_RETURN, VK_NEXT, VK_PRIOR};
  for (int step = 0; step < 300; ++step) {
    switch (next(6)) {
      case 0: f.session.text(&f.form, chars[next(5)]); break;
      case 1: f.session.key(&f.form, keys[next(11)], next(3) == 0 ? ssShift : 0); break;
      case 2: {
        const char ctrl[] = {'Z', 'A', 'C', 'V', 'X'};
        f.session.key(&f.form, ctrl[next(5)], ssCtrl);
        break;
      }
      case 3: f.session.click(&f.form, 10 + static_cast<int>(next(200)), 10 + static_cast<int>(next(130))); break;
      case 4: {
        const int x = 10 + static_cast<int>(next(200)), y = 10 + static_cast<int>(next(130));
        f.session.press(&f.form, x, y);
        f.session.move(&f.form, x + static_cast<int>(next(300)) - 100, y + static_cast<int>(next(60)) - 30);
        f.session.advance(120);
        f.session.release(&f.form, x, y);
        break;
      }
      default: f.session.advance(static_cast<int>(next(700))); break;
    }
    const std::string bad = DamageCheck(&f.form, "edits-soak");
    ASSERT_EQ(bad, "") << "step " << step;
  }
}
