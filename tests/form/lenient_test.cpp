// The lenient mode of the loader: placeholders for unknown classes, unknown properties
// counted by class, events bound to nothing; the strict mode unchanged.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/lenient.h"
#include "vcl/streaming/loader.h"
#include "vcl/streaming/placeholder.h"

namespace {

using namespace vcl;

// Read by both the lenient and the strict test. It mixes classes the loader knows (TForm, TLabel)
// with ones it does not, so each property here feeds an exact count below: adding or dropping an
// unknown one changes the expected total of 6. The order matters as well, since the strict read
// reports OnCreate, which stands before SkinName.
constexpr const char* kForm = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Lenient'
  OnCreate = FormCreate
  SkinName = 'Blue'
  Position = poSomewhereElse
  object Box: TVendorGroupBox
    Left = 10
    Top = 20
    Width = 200
    Height = 120
    Caption = 'Options'
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
    object Hint1: TLabel
      Left = 8
      Top = 16
      Width = 40
      Height = 13
      Caption = 'Name'
      OnClick = LabelClick
    end
    object NameEdit: TVendorEdit
      Left = 8
      Top = 40
      Width = 120
      Height = 21
      Text = 'Ada'
      Visible = False
      TabOrder = 0
      OnChange = NameChange
    end
  end
  object Status: TVendorStatusBar
    Height = 19
    Align = alBottom
    SimplePanel = True
  end
  object Query1: TQuery
    Left = 300
    Top = 40
    SQL.Strings = ('select 1')
  end
  object MainMenu1: TVendorMenu
    Left = 340
    Top = 40
    object File1: TVendorMenuItem
      Caption = '&File'
    end
  end
end
)";

// Parses the text anew on each call, so the lenient and the strict read each start from their own
// description tree.
dfm::Object Description() { return dfm::readText(kForm); }

TEST(LenientRead, UnknownClassesBecomePlaceholdersThatKeepWhatTheyShow) {
  TLenientRead lenient;
  auto form = std::make_unique<TForm>(nullptr);
  ReadComponent(form.get(), Description(), ReadOptions{.lenient = &lenient});

  auto* box = dynamic_cast<TPlaceholderControl*>(form->FindComponent("Box"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->StoredClass(), "TVendorGroupBox");
  EXPECT_EQ(box->Parent(), form.get());
  EXPECT_EQ((std::array{box->Left(), box->Top(), box->Width(), box->Height()}), (std::array{10, 20, 200, 120}));
  EXPECT_EQ(box->Caption(), "Options");
  EXPECT_EQ(box->Anchors(), 0b0111);  // akLeft, akTop, akRight as stored

  // A real control inside a placeholder, and a placeholder inside a placeholder.
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("Hint1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), box);
  // The description names LabelClick, which TForm does not have. The strict read would refuse such
  // a name; the lenient one leaves the event unassigned and goes on.
  EXPECT_FALSE(label->OnClick.Assigned());
  auto* edit = dynamic_cast<TPlaceholderControl*>(form->FindComponent("NameEdit"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Parent(), box);
  EXPECT_EQ(edit->Text(), "Ada");
  EXPECT_FALSE(edit->Visible());

  // Align alone makes a control; Left and Top alone (DesignInfo) a component.
  auto* status = dynamic_cast<TPlaceholderControl*>(form->FindComponent("Status"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->Align(), alBottom);
  auto* query = dynamic_cast<TPlaceholderComponent*>(form->FindComponent("Query1"));
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->StoredClass(), "TQuery");
  EXPECT_EQ(query->Left(), 300);
  EXPECT_EQ(query->Top(), 40);
  // File1 stores nothing but a Caption, and a caption without bounds or alignment does not make it
  // a control.
  EXPECT_NE(dynamic_cast<TPlaceholderComponent*>(form->FindComponent("File1")), nullptr);

  // What no class took, by class and name; events are no unknown properties.
  EXPECT_EQ(lenient.unknownProperties["TForm"]["SkinName"], 1);
  EXPECT_EQ(lenient.unknownProperties["TVendorGroupBox"]["TabOrder"], 1);
  EXPECT_EQ(lenient.unknownProperties["TVendorEdit"]["TabOrder"], 1);
  // This event counts because the placeholder declares no OnChange. OnCreate and OnClick belong to
  // TForm and TLabel, so their unresolved handlers add nothing to the tally.
  EXPECT_EQ(lenient.unknownProperties["TVendorEdit"]["OnChange"], 1);
  EXPECT_EQ(lenient.unknownProperties["TVendorStatusBar"]["SimplePanel"], 1);
  EXPECT_EQ(lenient.unknownProperties["TQuery"]["SQL.Strings"], 1);
  // One SkinName, two TabOrder, one OnChange, one SimplePanel and one SQL.Strings make 6. Position
  // is not among them: TForm has that property and only its value was refused, which is tallied
  // separately and leaves the single note.
  EXPECT_EQ(lenient.UnknownPropertyCount(), 6);
  EXPECT_EQ(lenient.refusedValues["TForm"]["Position"], 1);
  ASSERT_EQ(lenient.notes.size(), 1u);
  EXPECT_NE(lenient.notes[0].find("poSomewhereElse"), std::string::npos);
  EXPECT_FALSE(form->OnCreate.Assigned());
}

TEST(LenientRead, StrictModeStillRefusesWhatLenientTakes) {
  auto form = std::make_unique<TForm>(nullptr);
  try {
    ReadComponent(form.get(), Description());
    // Reached only if the read does not throw. Without it a strict mode that had turned lenient
    // would pass unnoticed, because the check of the message sits in the handler.
    FAIL() << "the strict read took an unknown property";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Form1.OnCreate: TForm has no method 'FormCreate'");
  }
}

TEST(LenientRead, ReferencesToMissingOrWrongComponentsAreNotes) {
  // Two ways for a reference to fail: Query1 exists but, having no bounds, becomes a placeholder
  // component that cannot be an active control, and Nowhere does not exist at all. Query1 also
  // stands after the property naming it, so the reference can be judged only once the whole form
  // is read.
  dfm::Object d = dfm::readText(R"(object Form1: TForm
  ActiveControl = Query1
  object L: TLabel
    FocusControl = Nowhere
  end
  object Query1: TQuery
  end
end
)");
  TLenientRead lenient;
  auto form = std::make_unique<TForm>(nullptr);
  ReadComponent(form.get(), d, ReadOptions{.lenient = &lenient});
  EXPECT_EQ(form->ActiveControl(), nullptr);
  ASSERT_EQ(lenient.notes.size(), 2u);
  // The notes are checked by position: the form's own reference comes first, then the label's.
  EXPECT_NE(lenient.notes[0].find("'Query1' is a TPlaceholderComponent"), std::string::npos);
  EXPECT_NE(lenient.notes[1].find("no component named 'Nowhere'"), std::string::npos);
}

}  // namespace
