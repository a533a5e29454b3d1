// Speed buttons and bitmap buttons: defaults, raised and pressed look, press and release.
#include <gtest/gtest.h>

#include <algorithm>

#include "headless.h"
#include "pixels.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

TEST(ButtonDefaults, AsConstructed) {
  TSpeedButton s(nullptr);
  EXPECT_EQ(s.BoundsRect(), (TRect{0, 0, 23, 22}));
  EXPECT_FALSE(s.IsWindowed());
  // This style makes a control keep the mouse from press to release, which the drag steps further
  // down depend on.
  EXPECT_TRUE(s.ControlStyle() & csCaptureMouse);
  TBitBtn b(nullptr);
  EXPECT_EQ(b.BoundsRect(), (TRect{0, 0, 75, 25}));
  EXPECT_TRUE(b.IsWindowed());
  EXPECT_TRUE(b.TabStop());
  EXPECT_EQ(b.Kind(), bkCustom);
  EXPECT_TRUE(b.ControlStyle() & csCaptureMouse);
}

namespace {

// The look of a 60 x 24 button, raised and held down. A speed button takes no focus; the bit
// button, the form's one tab stop, has it from the start, and so its focus look.
const std::vector<PixelCheck> kRaised = {
    {0, 0, kWhite, "outer top-left"},     {30, 0, kWhite, "outer top"},        {0, 12, kWhite, "outer left"},
    {59, 23, kBlack, "outer bottom-right"}, {59, 0, kBlack, "outer top-right corner"},
    {0, 23, kBlack, "outer bottom-left corner"}, {1, 1, kFace, "inner top-left (light)"},
    {58, 22, kShadow, "inner bottom-right"}, {58, 1, kShadow, "inner top-right corner"},
    {2, 2, kFace, "face"}, {-1, -1, kFace, "outside: the panel"}};
// The raised bevel with light and shade exchanged. Positions count from the button's top-left
// corner, so (59, 23) is the last pixel of a 60 x 24 button.
const std::vector<PixelCheck> kSunken = {
    {0, 0, kBlack, "outer top-left"},      {59, 23, kWhite, "outer bottom-right"},
    {59, 0, kWhite, "outer top-right corner"}, {1, 1, kShadow, "inner top-left"},
    {58, 22, kFace, "inner bottom-right (light)"}, {2, 2, kFace, "face"}};
// The focus rectangle is dotted: a pixel is inverted where x + y is even. (4, 4) and (6, 4) are
// dots, while (5, 4) and (4, 5) show plain face.
constexpr unsigned kDot = 0x3F3F3F;  // the face inverted
// Focus adds a black outline one pixel wide and pushes the bevel inwards by that much: the white
// corner found at (0, 0) without focus is at (1, 1) here.
const std::vector<PixelCheck> kFocusedRaised = {
    {0, 0, kBlack, "outline top-left"},   {30, 0, kBlack, "outline top"},     {0, 12, kBlack, "outline left"},
    {59, 23, kBlack, "outline bottom-right"}, {1, 1, kWhite, "bevel top-left"}, {30, 1, kWhite, "bevel top"},
    {58, 22, kBlack, "bevel bottom-right"}, {2, 2, kFace, "inner bevel top-left (light)"},
    {57, 21, kShadow, "inner bevel bottom-right"}, {3, 3, kFace, "face"},
    {4, 4, kDot, "focus rectangle corner"}, {5, 4, kFace, "between two dots"}, {6, 4, kDot, "focus rectangle top"},
    {55, 19, kDot, "focus rectangle bottom-right"}, {4, 5, kFace, "between two dots"},
    {-1, -1, kFace, "outside: the panel"}};
// Pressing exchanges light and shade inside the outline only. The dot at (4, 4) stays where it
// was, although the caption moves.
const std::vector<PixelCheck> kFocusedSunken = {
    {0, 0, kBlack, "outline top-left"},     {59, 23, kBlack, "outline bottom-right"},
    {1, 1, kBlack, "bevel top-left"},      {58, 22, kWhite, "bevel bottom-right"},
    {2, 2, kShadow, "inner bevel top-left"}, {57, 21, kFace, "inner bevel bottom-right (light)"},
    {4, 4, kDot, "focus rectangle, in place"}, {3, 3, kFace, "face"}};

// Each kind of button on a toolbar panel, at (20, 10) in it, 60 x 24; the panel is at (0, 0).
struct ButtonCase {
  const char* name;
  // Takes the owner and returns a button that has no parent yet; the fixture places it and sets
  // the parent.
  std::function<TControl*(TComponent*)> make;
  // The cases are handled as TControl, so each supplies a cast to its own class to ask for
  // Pressed. It must be given a control that the same case's make returned.
  std::function<bool(TControl*)> pressed;
  // The looks are held by reference. Copies of a case still point at the tables above, which last
  // as long as the program.
  const std::vector<PixelCheck>& raised;
  const std::vector<PixelCheck>& sunken;
};

// GoogleTest finds this overload by its name and prints the case's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

const ButtonCase kButtons[] = {
    {"speed button", [](TComponent* o) -> TControl* { return new TSpeedButton(o); },
     [](TControl* c) { return static_cast<TSpeedButton*>(c)->Pressed(); }, kRaised, kSunken},
    {"bit button", [](TComponent* o) -> TControl* { return new TBitBtn(o); },
     [](TControl* c) { return static_cast<TBitBtn*>(c)->Pressed(); }, kFocusedRaised, kFocusedSunken},
};

// Member order matters: the session is built before the form and destroyed after it, so the form
// exists only while the headless session does.
struct Buttons : ::testing::TestWithParam<ButtonCase> {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TPanel* bar = nullptr;
  TControl* button = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    form.SetClientSize(200, 100);
    bar = new TPanel(&form);
    bar->SetBounds(0, 0, 200, 60);
    bar->SetParent(&form);
    // The form owns the button and the bar is its parent. With the bar at (0, 0), form coordinates
    // less (20, 10) give positions within the button.
    button = GetParam().make(&form);
    button->SetBounds(20, 10, 60, 24);
    button->SetCaption("OK");
    button->SetParent(bar);
    button->OnClick = [this](TObject* s) {
      EXPECT_EQ(s, button);
      log.push_back("click");
    };
    // Records the coordinates as the handler receives them, relative to the button, so the step
    // table can check the conversion too.
    button->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
      log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    form.Show();
    session.pump();
  }
  bool pressed() { return GetParam().pressed(button); }
  // The caption's ink inside the face (within the focus rectangle's place).
  gfx::Rect Ink() { return InkBounds(&form, gfx::Rect{25, 15, 75, 29}, kFace); }
};

}  // namespace

TEST_P(Buttons, RaisedAndPressedLook) {
  const std::vector<PixelCheck>& raised = GetParam().raised;
  const std::vector<PixelCheck>& sunken = GetParam().sunken;
  ExpectPixels(&form, 20, 10, raised, std::string(GetParam().name) + " raised");
  const gfx::Rect up = Ink();
  ASSERT_FALSE(up.empty());
  // The button covers 20 to 80 across and 10 to 34 down, so its centre is (50, 22). Edges are
  // halved as doubles to keep an odd sum from being rounded.
  EXPECT_NEAR((up.left + up.right) / 2.0, 50, 1.5) << "caption centred";
  EXPECT_NEAR((up.top + up.bottom) / 2.0, 22, 3) << "caption centred";

  session.move(&form, 50, 20);
  session.press(&form, 50, 20);
  EXPECT_TRUE(pressed());
  ExpectPixels(&form, 20, 10, sunken, std::string(GetParam().name) + " pressed");
  // The ink is compared with the raised ink shifted as a whole, so a caption that changed size or
  // was clipped would fail as well.
  EXPECT_EQ(Ink(), up.translated(1, 1)) << "the caption moves one pixel right and down";
  EXPECT_EQ(testing_support::DamageCheck(&form, "button-pressed"), "");

  session.release(&form, 50, 20);
  EXPECT_FALSE(pressed());
  ExpectPixels(&form, 20, 10, raised, std::string(GetParam().name) + " released");
  EXPECT_EQ(Ink(), up);
  EXPECT_EQ(testing_support::DamageCheck(&form, "button-released"), "");
}

TEST_P(Buttons, ReleaseInsideClicksReleaseOutsideDoesNot) {
  // While the button is held, pressed follows the pointer and captured does not: dragging out
  // raises the button but it still gets moves, with coordinates beyond its bounds or negative. For
  // example (300, -20) in the form less (20, 10) is logged as 280,-30. Releasing ends the capture,
  // so the last move, outside the button, logs nothing. The steps build on one another and must
  // run in this order.
  struct Step {
    const char* what;
    char action;  // p press, m move, r release
    int x, y;
    bool pressed, captured;
    std::vector<std::string> log;  // what the step adds
  } steps[] = {
      {"press inside", 'p', 30, 15, true, true, {}},
      {"release inside", 'r', 35, 18, false, false, {"click"}},
      {"press again", 'p', 30, 15, true, true, {}},
      {"drag out of the button, still held", 'm', 150, 50, false, true, {"move 130,40"}},
      {"drag out of the form", 'm', 300, -20, false, true, {"move 280,-30"}},
      {"back over the button: pressed again", 'm', 40, 20, true, true, {"move 20,10"}},
      {"out again", 'm', 10, 5, false, true, {"move -10,-5"}},
      {"release outside: no click", 'r', 10, 5, false, false, {}},
      {"a move after the release goes where the pointer is", 'm', 150, 50, false, false, {}},
  };
  for (const Step& s : steps) {
    // Emptied before each step, so the comparison sees just what that step caused.
    log.clear();
    if (s.action == 'p') session.press(&form, s.x, s.y);
    if (s.action == 'm') session.move(&form, s.x, s.y);
    if (s.action == 'r') session.release(&form, s.x, s.y);
    EXPECT_EQ(pressed(), s.pressed) << s.what;
    EXPECT_EQ(log, s.log) << s.what;
    EXPECT_EQ(Application->CaptureControl(), s.captured ? button : nullptr) << s.what;
    EXPECT_EQ(testing_support::DamageCheck(&form, "button-steps"), "") << s.what;
  }
}

TEST_P(Buttons, DisabledTakesNoPressAndGreysItsCaption) {
  button->SetEnabled(false);
  session.click(&form, 50, 20);
  EXPECT_TRUE(log.empty()) << "a disabled button gets no mouse at all";
  EXPECT_FALSE(pressed());
  // The button's rectangle less two pixels on each side, which keeps the dark outer bevel lines
  // out of the count.
  const gfx::Rect face{22, 12, 78, 32};
  EXPECT_EQ(CountDark(&form, face), 0) << "no caption in the text colour";
  // Together with the check before it: something is drawn on the face, but none of it dark. A
  // caption left out altogether would pass the first check and fail this one.
  EXPECT_FALSE(InkBounds(&form, face, kFace).empty()) << "the greyed caption";
  EXPECT_EQ(testing_support::DamageCheck(&form, "button-disabled"), "");
}

TEST_P(Buttons, NeitherMouseNorAcceleratorReachItWhileItOrAContainerIsDisabled) {
  // The ampersand makes O the accelerator, which Alt+O below relies on.
  button->SetCaption("&OK");
  // Tries both ways in, one mouse click and one Alt+O, and returns how many clicks arrived: 2 when
  // both work, 0 when both are blocked. Alt itself goes down first and up last, as on a keyboard.
  // Logged moves are not counted.
  auto clicksFromMouseAndAlt = [&] {
    log.clear();
    session.click(&form, 50, 20);
    session.keyDown(&form, VK_MENU, ssAlt);
    session.key(&form, 'O', ssAlt);
    session.keyUp(&form, VK_MENU);
    return std::count(log.begin(), log.end(), "click");
  };
  struct Case {
    const char* what;
    TControl* disabled;
  } cases[] = {{"the button", button}, {"its panel", bar}, {"the form", &form}};
  for (const Case& c : cases) {
    c.disabled->SetEnabled(false);
    session.pump();
    EXPECT_EQ(clicksFromMouseAndAlt(), 0) << c.what << " disabled";
    EXPECT_FALSE(pressed()) << c.what;
    // Enabled again before the next case, so one control at a time is disabled and a failure names
    // the one responsible.
    c.disabled->SetEnabled(true);
    session.pump();
    EXPECT_EQ(clicksFromMouseAndAlt(), 2) << c.what << " enabled again";
  }
  // A disabled form takes no mouse at all: no moves, no focus from a press.
  auto* other = new TButton(&form);
  // Covers 120 to 180 across and 70 to 94 down, so the click at (150, 80) below lands on it. As a
  // windowed button it would take the focus if the press got through.
  other->SetBounds(120, 70, 60, 24);
  other->SetParent(&form);
  // A speed button has no window, so the cast gives null and the focus stays as it is. Either way
  // the active control is noted next and compared after the click.
  if (auto* w = dynamic_cast<TWinControl*>(button)) w->SetFocus();
  TWinControl* focused = form.ActiveControl();
  form.SetEnabled(false);
  log.clear();
  // This point is over the button and would log a move if the form were enabled.
  session.move(&form, 40, 20);
  session.click(&form, 150, 80);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(form.ActiveControl(), focused);
  form.SetEnabled(true);
  EXPECT_EQ(testing_support::DamageCheck(&form, "button-form-disabled"), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, Buttons, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& i) {
                           // GoogleTest allows just letters, digits and underscores in these
                           // names, so the case names, which contain a space, cannot be used
                           // directly.
                           return std::string(i.param.name).substr(0, 3) == "spe" ? std::string("Speed")
                                                                                 : std::string("Bit");
                         });
