// The clipboard object on the headless backend: the text and the selection apart, the script
// step that sets it, the dump entry that shows it.
#include <gtest/gtest.h>

#include "headless.h"
#include "vcl/automation/dump.h"
#include "vcl/automation/script.h"
#include "vcl/clipbrd.h"
#include "vcl/forms.h"

using namespace vcl;

TEST(Clipboard, HoldsTextAndSelectionApartAndScriptsSetIt) {
  testing_support::HeadlessSession session;
  EXPECT_FALSE(Clipboard()->HasText());
  Clipboard()->SetAsText("Pagina 1 \xE2\x80\x94 \xC3\xA8");
  Clipboard()->SetSelectionText("selected");
  EXPECT_TRUE(Clipboard()->HasText());
  EXPECT_EQ(Clipboard()->AsText(), "Pagina 1 \xE2\x80\x94 \xC3\xA8");
  EXPECT_EQ(Clipboard()->SelectionText(), "selected");
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasText());
  EXPECT_EQ(Clipboard()->SelectionText(), "selected");

  TForm form{nullptr};
  form.SetBounds(0, 0, 208, 127);
  EXPECT_EQ(DumpState(&form).find("clipboard"), std::string::npos);  // none while it is empty
  script::Run(&form, script::Parse("clipboard \"say \"\"hi\"\"\"\n"));
  EXPECT_EQ(Clipboard()->AsText(), "say \"hi\"");
  EXPECT_NE(DumpState(&form).find("\"clipboard\": \"say \\\"hi\\\"\""), std::string::npos) << DumpState(&form);
  EXPECT_THROW(script::Parse("clipboard text\n"), script::ScriptError);
}

TEST(Clipboard, EachHeadlessSessionStartsEmpty) {
  {
    testing_support::HeadlessSession session;
    Clipboard()->SetAsText("left over");
  }
  testing_support::HeadlessSession session;
  EXPECT_FALSE(Clipboard()->HasText());
}
