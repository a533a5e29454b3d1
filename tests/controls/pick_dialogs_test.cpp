// The colour, font, find and replace dialogs through the real loop on the headless backend:
// answered by the keyboard and the mouse, their results in the components, their pixels at
// scale 1 and 2, their accessible descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "headless.h"
#include "vcl/access.h"
#include "vcl/dialogs.h"
#include "vcl/gfx/font.h"

using namespace vcl;
using testing_support::DamageCheck;
using testing_support::HeadlessSession;
using testing_support::Pixel;

namespace {

// Runs execute() with answer(form) as the only thing that happens while the dialog waits.
bool Answer(const std::function<bool()>& execute, const std::function<void(TCustomForm*)>& answer) {
  bool done = false;
  Application->OnModalIdle = [&](TCustomForm* f) {
    if (done) return false;
    // Raised before answer() runs, so a dialog opened by the answer cannot start it a second time;
    // later waits get false.
    done = true;
    answer(f);
    return true;
  };
  const bool r = execute();
  Application->OnModalIdle = nullptr;
  EXPECT_TRUE(done) << "the dialog never waited";
  return r;
}

void Type(HeadlessSession& s, TCustomForm* f, const std::string& text) {
  for (char c : text) s.text(f, static_cast<char32_t>(c));
}

// Selects the focused edit's text and types over it.
void Retype(HeadlessSession& s, TCustomForm* f, const std::string& text) {
  s.key(f, 'A', ssCtrl);
  Type(s, f, text);
}

// Taken from the control's own origin in form coordinates, so it holds for a control nested in a
// panel too.
TPoint Middle(const TControl* c) {
  const TPoint o = c->ClientToForm(TPoint{0, 0});
  return TPoint{o.X + c->Width() / 2, o.Y + c->Height() / 2};
}

TEST(ColorDialog, ChosenByTheKeyboardAndByTheMouse) {
  HeadlessSession s;
  TColorDialog dlg(nullptr);
  dlg.SetColor(clMaroon);
  // The letter after Color picks the swatch, so ColorB fills the second one and the first has no
  // line.
  dlg.CustomColors()->Add("ColorB=00FF00");
  // Arrows move over the basic colours from the initial one; Enter is OK.
  EXPECT_TRUE(Answer([&] { return dlg.Execute(); },
                     [&](TCustomForm* f) {
                       auto* c = static_cast<TColorDialogForm*>(f);
                       EXPECT_EQ(c->Basic()->Selected(), 24);  // maroon: row 4, column 1
                       EXPECT_EQ(f->ActiveControl(), c->Basic());
                       // Eight colours to a row: 24 + 1 for Right, + 8 for Down gives 33, the
                       // index checked after OK.
                       s.key(f, VK_RIGHT);
                       s.key(f, VK_DOWN);
                       s.key(f, VK_RETURN);
                     }));
  EXPECT_EQ(dlg.Color(), TColorDialogForm::kBasicColors[33]);
  // A click on the second custom colour, then on OK.
  EXPECT_TRUE(Answer([&] { return dlg.Execute(); },
                     [&](TCustomForm* f) {
                       auto* c = static_cast<TColorDialogForm*>(f);
                       const gfx::Rect cell = c->CustomGrid()->CellRect(1);
                       // Five pixels into the cell, clear of its edge. The cell is in the grid's
                       // coordinates and the click needs the form's.
                       const TPoint o = c->CustomGrid()->ClientToForm(TPoint{cell.left + 5, cell.top + 5});
                       s.click(f, o.X, o.Y);
                       EXPECT_EQ(c->Basic()->Selected(), -1);  // one selection between the two grids
                       const TPoint ok = Middle(c->OkButton());
                       s.click(f, ok.X, ok.Y);
                     }));
  EXPECT_EQ(dlg.Color(), static_cast<TColor>(0x00FF00));
  // Escape cancels and changes nothing.
  EXPECT_FALSE(Answer([&] { return dlg.Execute(); },
                      [&](TCustomForm* f) {
                        s.key(f, VK_HOME);
                        s.key(f, VK_ESCAPE);
                      }));
  EXPECT_EQ(dlg.Color(), static_cast<TColor>(0x00FF00));
  // A headless run's queued answers press the buttons by caption, as for other dialogs.
  TFontDialog font(nullptr);
  for (const char* answer : {"OK", "Cancel"}) {
    // One answer is queued per Execute and used up by it, so the two dialogs cannot take each
    // other's.
    Application->QueueModalAnswer(answer);
    EXPECT_EQ(dlg.Execute(), std::string(answer) == "OK") << answer;
    Application->QueueModalAnswer(answer);
    EXPECT_EQ(font.Execute(), std::string(answer) == "OK") << answer;
  }
  EXPECT_EQ(Application->ModalAnswerError(), "");
}

TEST(ColorDialog, DefiningACustomColourChangesOnlyItsLine) {
  HeadlessSession s;
  TColorDialog dlg(nullptr);
  // Both lines are there beforehand: the first is to be rewritten, the second must come out
  // unchanged.
  dlg.CustomColors()->Add("ColorA=FFFFFFFF");
  dlg.CustomColors()->Add("ColorB=000080");
  const struct {
    const char* what;
    TColorDialogOptions options;
    bool opens;
  } cases[] = {{"the button opens it", 0, true}, {"cdPreventFullOpen keeps it shut", 1u << cdPreventFullOpen, false}};
  // Both rows share one dialog. The second row cancels, so what the first one stored is still
  // there for the checks after the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dlg.SetOptions(c.options);
    Answer([&] { return dlg.Execute(); },
           [&](TCustomForm* f) {
             auto* form = static_cast<TColorDialogForm*>(f);
             s.key(f, 'D', ssAlt);
             EXPECT_EQ(form->FullOpen(), c.opens);
             if (!c.opens) {
               s.key(f, VK_ESCAPE);
               return;
             }
             // Opening the full dialog also moves the focus to the red field, so Retype can follow
             // at once.
             EXPECT_EQ(f->ActiveControl(), form->Channel(0));
             Retype(s, f, "16");
             s.key(f, VK_TAB);
             Retype(s, f, "32");
             s.key(f, VK_TAB);
             Retype(s, f, "999");  // too much: the most a channel takes
             // A TColor keeps red in the low byte: 16, 32 and the capped 255 make 0xFF2010. The
             // value follows the typing, before the last field is left.
             EXPECT_EQ(form->Chosen(), static_cast<TColor>(16 | (32 << 8) | (255 << 16)));
             s.key(f, 'A', ssAlt);  // into the first custom swatch
             EXPECT_EQ(form->Custom()[0], form->Chosen());
             // After filling swatch 0 the selection moves on to 1, ready for another colour to be
             // added.
             EXPECT_EQ(form->CustomGrid()->Selected(), 1);
             s.key(f, VK_RETURN);
           });
  }
  // Written blue first, like the TColor: FF, 20, 10. The other swatches get no line.
  EXPECT_EQ(dlg.CustomColors()->Text(), "ColorA=FF2010\nColorB=000080\n");
  EXPECT_EQ(dlg.Color(), static_cast<TColor>(0xFF2010));
}

TEST(ColorDialog, TheSpectrumByTheMouseAndTheKeys) {
  // Hue, saturation and luminosity: a few worked by hand, and every basic colour back
  // within the scale's rounding.
  const struct {
    TColor c;
    THsl hsl;
  } known[] = {{static_cast<TColor>(0x0000FF), {0, 240, 120}}, {static_cast<TColor>(0x00FF00), {80, 240, 120}},
               {static_cast<TColor>(0xFF0000), {160, 240, 120}}, {clWhite, {0, 0, 240}},
               {static_cast<TColor>(0x808080), {0, 0, 120}}, {clBlack, {0, 0, 0}}};
  // Saturation and luminosity run to 240, and hue goes round in 240: green lies at 80, blue at
  // 160. Grey 0x808080 has luminosity 128 * 240 / 255 = 120.47, kept as 120, and 120 * 255 / 240 =
  // 127.5 has to round up to come back as 128.
  for (const auto& k : known) {
    EXPECT_EQ(RgbToHsl(k.c), k.hsl) << std::hex << k.c;
    EXPECT_EQ(HslToRgb(k.hsl), k.c) << std::hex << k.c;
  }
  for (TColor c : TColorDialogForm::kBasicColors) {
    const TColor back = HslToRgb(RgbToHsl(c));
    for (int shift : {0, 8, 16})
      EXPECT_LE(std::abs(static_cast<int>((back >> shift) & 0xFF) - static_cast<int>((c >> shift) & 0xFF)), 2)
          << std::hex << c << " came back as " << back;
  }

  HeadlessSession s;
  TColorDialog dlg(nullptr);
  dlg.SetOptions(1u << cdFullOpen);
  dlg.SetColor(static_cast<TColor>(0x808080));  // the middle luminosity, which the plane keeps
  // Colours noted at three moments while the dialog is up, compared in order after it closes.
  std::vector<TColor> seen;
  EXPECT_TRUE(Answer([&] { return dlg.Execute(); },
                     [&](TCustomForm* f) {
                       auto* form = static_cast<TColorDialogForm*>(f);
                       TColorSpectrum* sp = form->Spectrum();
                       ASSERT_TRUE(sp->Visible());
                       // A press on the plane at hue 80, full saturation: green.
                       const TPoint at = sp->ClientToForm(TPoint{2 + 60, 2});
                       // 60 pixels in from the 2-pixel edge means hue 80, so a pixel is worth 4/3
                       // of a unit. With luminosity 120 left over from the grey, the colour is
                       // pure green.
                       s.click(f, at.X, at.Y);
                       seen.push_back(form->Chosen());
                       EXPECT_EQ(form->Channel(1)->Text(), "255");
                       EXPECT_EQ(form->Basic()->Selected(), -1);
                       // Dragged down the bar and past its end: black, the hue kept.
                       const gfx::Rect bar = sp->BarRect();
                       const TPoint top = sp->ClientToForm(TPoint{bar.left + 4, bar.top + 10});
                       s.press(f, top.X, top.Y);
                       // 400 pixels down is far below the bar. The drag still has to reach the
                       // spectrum there, and the luminosity stops at 0.
                       s.move(f, top.X, top.Y + 400);
                       s.release(f, top.X, top.Y + 400);
                       seen.push_back(form->Chosen());
                       // Black by itself converts to hue 0, so the spectrum must keep its own hue
                       // instead of working it out from the colour.
                       EXPECT_EQ(sp->Hsl().hue, 80);
                       // The keys: Ctrl+Page Up to the lightest, Page Down a step back.
                       s.key(f, VK_PRIOR, ssCtrl);
                       seen.push_back(form->Chosen());
                       // Page Down with Shift takes ten off the luminosity: 240 - 10 = 230.
                       s.key(f, VK_NEXT, ssShift);
                       EXPECT_EQ(sp->Hsl().lum, 230);
                       // A channel typed moves the spectrum.
                       form->Channel(2)->SetFocus();
                       Retype(s, f, "0");
                       // Here the typed colour leads, so hue and saturation are worked out from it
                       // afresh and nothing older is kept.
                       EXPECT_EQ(sp->Hsl(), RgbToHsl(form->Chosen()));
                       s.key(f, VK_RETURN);
                     }));
  EXPECT_EQ(seen, (std::vector<TColor>{static_cast<TColor>(0x00FF00), clBlack, clWhite}));
}

TEST(FontDialog, ChosenByTheKeyboardWithItsLimitsAndApply) {
  HeadlessSession s;
  TFontDialog dlg(nullptr);
  dlg.SetOptions(FontDialogOption(fdEffects) | FontDialogOption(fdLimitSize) | FontDialogOption(fdApplyButton));
  dlg.SetMinFontSize(10);
  dlg.SetMaxFontSize(20);
  dlg.Font()->SetSize(12);
  int applied = 0;
  std::string sizes;
  dlg.OnApply = [&](TObject* sender, std::uintptr_t) {
    EXPECT_EQ(sender, &dlg);
    ++applied;
  };
  EXPECT_TRUE(Answer([&] { return dlg.Execute(); },
                     [&](TCustomForm* f) {
                       auto* form = static_cast<TFontDialogForm*>(f);
                       sizes = form->Sizes()->Items()->Text();
                       EXPECT_EQ(form->Families()->ItemIndex() >= 0 ? (*form->Families()->Items())[form->Families()->ItemIndex()] : "",
                                 "MS Sans Serif");  // listed though it may not be installed
                       // The key sequence starts in the family list, so the number of Tabs depends
                       // on the order of the controls.
                       s.key(f, VK_TAB);   // the styles
                       s.key(f, VK_DOWN);  // Italic
                       s.key(f, VK_DOWN);  // Bold
                       s.key(f, VK_TAB);   // the size field
                       Retype(s, f, "40");  // past the limit: kept as it was
                       // 40 lies above the maximum of 20, so the font keeps the last valid size,
                       // not the nearest limit.
                       EXPECT_EQ(form->Chosen().Size(), 12);
                       Retype(s, f, "16");
                       EXPECT_EQ(form->Sizes()->ItemIndex(), form->Sizes()->Items()->IndexOf("16"));
                       s.key(f, 'U', ssAlt);  // Underline
                       s.key(f, VK_SPACE);
                       EXPECT_EQ(form->ColorBox()->Text(), "Black");  // clWindowText shows as black
                       s.key(f, 'C', ssAlt);  // the colour: Maroon, the next one
                       s.key(f, VK_DOWN);
                       s.key(f, 'A', ssAlt);  // Apply
                       EXPECT_EQ(form->Sample()->Font()->Size(), 16);
                       s.key(f, VK_RETURN);
                     }));
  // The limits are inclusive, so 10 and 20 themselves are listed.
  EXPECT_EQ(sizes, "10\n11\n12\n14\n16\n18\n20\n");
  // OK does not raise OnApply; the one call comes from the Apply button.
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(dlg.Font()->Size(), 16);
  // Italic was passed over on the way to Bold and leaves no trace.
  EXPECT_EQ(dlg.Font()->Style(), fsBold | fsUnderline);
  EXPECT_EQ(dlg.Font()->Color(), clMaroon);
  // Cancel keeps the font.
  EXPECT_FALSE(Answer([&] { return dlg.Execute(); }, [&](TCustomForm* f) {
    s.key(f, VK_DOWN);
    s.key(f, VK_ESCAPE);
  }));
  EXPECT_EQ(dlg.Font()->Name(), "MS Sans Serif");
}

TEST(FontDialog, FixedPitchOnlyListsMonospacedFamilies) {
  const std::vector<std::string> all = gfx::fontFamilies(), fixed = gfx::fontFamilies(true);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return std::tolower(x) < std::tolower(y); });
  }));
  for (const std::string& f : fixed) {
    SCOPED_TRACE(f);
    EXPECT_NE(std::find(all.begin(), all.end(), f), all.end());
    const auto font = gfx::Font::get(gfx::FontKey{f, 13, false, false});
    // A narrow and a wide letter taking the same room is the test for fixed pitch.
    EXPECT_EQ(font->textWidth("iiii"), font->textWidth("WWWW"));
  }
  // Strictly fewer: this needs at least one proportional family on the machine.
  EXPECT_LT(fixed.size(), all.size());
}

TEST(FindDialog, ModelessFindAndReplaceByTheKeyboard) {
  HeadlessSession s;
  TForm* host = nullptr;
  Application->CreateForm(host);
  host->Show();
  // The host owns both dialogs, so they are made with new and go when the host is deleted at the
  // end.
  TFindDialog& find = *new TFindDialog(host);
  std::vector<std::pair<std::string, TFindOptions>> found;
  // Text and options are copied at each call, because the script changes the options between the
  // two searches.
  find.OnFind = [&](TObject*) { found.emplace_back(find.FindText(), find.Options()); };
  EXPECT_TRUE(find.Execute());  // returns at once
  ASSERT_TRUE(find.Showing());
  TFindDialogForm* f = find.Form();
  EXPECT_TRUE(Application->TakesInput(host));  // modeless
  EXPECT_FALSE(f->FindNextButton()->Enabled());  // nothing to find yet
  Type(s, f, "abc");
  EXPECT_TRUE(f->FindNextButton()->Enabled());
  s.key(f, 'C', ssAlt);  // Match case
  s.key(f, 'U', ssAlt);  // Up
  s.key(f, VK_RETURN);   // Find Next
  s.key(f, 'D', ssAlt);  // Down
  s.key(f, 'F', ssAlt);  // Find Next by its accelerator
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].first, "abc");
  EXPECT_EQ(found[0].second, FindOption(frFindNext) | FindOption(frMatchCase));
  EXPECT_EQ(found[1].second, FindOption(frFindNext) | FindOption(frMatchCase) | FindOption(frDown));
  s.key(f, VK_ESCAPE);
  EXPECT_FALSE(find.Showing());
  // Shown again: the fields from the component.
  find.SetOptions(FindOption(frHideWholeWord) | FindOption(frDisableUpDown));
  // The same form is used again: f, fetched before the close, is still the one showing.
  find.Execute();
  EXPECT_EQ(f->FindEdit()->Text(), "abc");
  EXPECT_FALSE(f->WholeWord()->Visible());
  // frDisableUpDown locks the direction but still shows it: without frDown in the options, Up is
  // checked.
  EXPECT_FALSE(f->Up()->Enabled());
  EXPECT_TRUE(f->Up()->Checked());
  find.CloseDialog();
  EXPECT_FALSE(find.Showing());

  TReplaceDialog& rep = *new TReplaceDialog(host);
  std::vector<TFindOptions> replaced;
  rep.OnReplace = [&](TObject*) { replaced.push_back(rep.Options()); };
  rep.SetFindText("x");
  rep.Execute();
  TFindDialogForm* r = rep.Form();
  s.key(r, VK_TAB);  // to Replace with
  Type(s, r, "y");
  s.key(r, 'R', ssAlt);
  s.key(r, 'A', ssAlt);
  // frReplace and frReplaceAll do not appear together, while frDown is there without being asked
  // for.
  EXPECT_EQ(replaced, (std::vector<TFindOptions>{FindOption(frReplace) | FindOption(frDown),
                                                 FindOption(frReplaceAll) | FindOption(frDown)}));
  EXPECT_EQ(rep.ReplaceText(), "y");
  // A click on Cancel closes it.
  const TPoint c = Middle(r->CancelButton());
  s.click(r, c.X, c.Y);
  EXPECT_FALSE(rep.Showing());
  // Takes the two dialogs with it, so f and r must not be used after this line.
  delete host;
}

TEST(PickDialogs, PixelsAtScaleOneAndTwoAndTheirDescriptions) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    HeadlessSession s;
    std::array<TColor, 16> custom;
    custom.fill(clWhite);
    custom[3] = clNavy;
    // The forms are built directly, without Execute, so the test can show them and read their
    // pixels outside a modal loop.
    TColorDialogForm color(Application, TColorDialogForm::kBasicColors[8], custom, 1u << cdFullOpen);
    TFont font;
    // A family list passed in makes the listed names independent of the fonts installed.
    TFontDialogForm fontForm(Application, font, FontDialogOption(fdEffects), 0, 0, {"Alpha Sans", "Beta Mono"});
    TFindDialog find(nullptr);
    find.SetFindText("needle");
    // The form is given its component's address, so find has to be declared first and outlive it.
    TFindDialogForm findForm(&find, false);
    TReplaceDialog rep(nullptr);
    TFindDialogForm replaceForm(&rep, true);
    const std::pair<TForm*, const char*> forms[] = {
        {&color, "color"}, {&fontForm, "font"}, {&findForm, "find"}, {&replaceForm, "replace"}};
    for (auto [f, name] : forms) {
      f->SetScale(scale);
      f->Show();
      s.pump();
      const std::string png = std::string("pick-") + name + "-" + std::to_string(scale);
      testing_support::SavePng(f, png);
      EXPECT_EQ(DamageCheck(f, png), "") << name;
      EXPECT_EQ(access::Describe(*f).role, access::Role::Dialog) << name;
    }
    // The selected basic swatch (red): its colour inside, the black frame two pixels out.
    const gfx::Rect cell = color.Basic()->CellRect(8);
    const TPoint in = color.Basic()->ClientToForm(TPoint{cell.left + 5, cell.top + 5});
    const TPoint frame = color.Basic()->ClientToForm(TPoint{cell.left - 2, cell.top + 5});
    // Pixel gives red in the high byte, the reverse of a TColor, so red reads 0xFF0000.
    EXPECT_EQ(Pixel(&color, in.X * scale, in.Y * scale), 0xFF0000u);
    // At scale 2 a logical pixel covers two device pixels across; scale - 1 picks the right-hand
    // one, the one nearer the swatch.
    EXPECT_EQ(Pixel(&color, frame.X * scale + scale - 1, frame.Y * scale), 0x000000u);
    const gfx::Rect navy = color.CustomGrid()->CellRect(3);
    const TPoint n = color.CustomGrid()->ClientToForm(TPoint{navy.left + 4, navy.top + 4});
    EXPECT_EQ(Pixel(&color, n.X * scale, n.Y * scale), 0x000080u);
    EXPECT_EQ(access::Describe(*color.Basic()).description, "selected #FF0000");
    EXPECT_EQ(access::Describe(color).description, "chosen #FF0000");
    // The default font's family was not passed in, yet it is added in its sorted place.
    EXPECT_EQ(fontForm.Families()->Items()->Text(), "Alpha Sans\nBeta Mono\nMS Sans Serif\n");
    for (auto [f, name] : forms) f->Hide();
  }
}

}  // namespace
