// The script's `button "CAPTION"` step finds a control by its caption as drawn (the
// accelerator's '&' gone, "&&" as one '&') and by the caption as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "vcl/automation/script.h"
#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;

TEST(ScriptButton, MatchesTheCaptionAsDrawnAndAsStored) {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  form.SetClientSize(300, 100);
  std::vector<std::string> log;
  auto add = [&](TControl* c, const char* caption, int left) {
    c->SetCaption(caption);
    c->SetBounds(left, 10, 60, 24);
    c->SetParent(&form);
    return c;
  };
  auto* greet = static_cast<TButton*>(add(new TButton(&form), "&Greet", 10));
  greet->OnClick = [&](TObject*) { log.push_back("greet"); };
  auto* both = static_cast<TButton*>(add(new TButton(&form), "A&&B", 80));
  both->OnClick = [&](TObject*) { log.push_back("a&b"); };
  auto* save = static_cast<TSpeedButton*>(add(new TSpeedButton(&form), "Sa&ve", 150));
  save->OnClick = [&](TObject*) { log.push_back("save"); };
  form.Show();
  session.pump();
  const std::pair<const char*, const char*> cases[] = {
      {"Greet", "greet"}, {"&Greet", "greet"}, {"A&B", "a&b"}, {"A&&B", "a&b"}, {"Save", "save"}, {"Sa&ve", "save"},
  };
  for (const auto& [caption, want] : cases) {
    SCOPED_TRACE(caption);
    log.clear();
    script::Run(&form, script::Parse(std::string("button \"") + caption + "\"\n"));
    EXPECT_EQ(log, std::vector<std::string>{want});
  }
  EXPECT_THROW(script::Run(&form, script::Parse("button \"Gree\"\n")), script::ScriptError);
}
