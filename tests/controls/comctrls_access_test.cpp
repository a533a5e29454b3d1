// What the common controls tell screen readers: roles, states, values and the tabs as parts.
#include <gtest/gtest.h>

#include "headless.h"
#include "vcl/access.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/spin.h"

using namespace vcl;
using access::Role;
using access::State;

// Builds one form with a page control, track bar, status bar, tool button, spin edit and grid,
// then asks for the description of each. A description is more than data: its actions and value
// setters work on the live control, so the test calls them and reads the result back from the
// control.
TEST(ComCtrlsAccess, RolesStatesValuesAndTabs) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(400, 300);
  auto* book = new TPageControl(&form);
  book->SetBounds(0, 0, 200, 120);
  book->SetParent(&form);
  TTabSheet* pages[2] = {new TTabSheet(&form), new TTabSheet(&form)};
  pages[0]->SetCaption("&One");
  pages[1]->SetCaption("Two");
  for (TTabSheet* p : pages) p->SetPageControl(book);
  book->SetActivePage(pages[0]);
  auto* track = new TTrackBar(&form);
  track->SetBounds(0, 130, 150, 45);
  track->SetParent(&form);
  auto* status = new TStatusBar(&form);
  status->SetParent(&form);
  status->Panels()->Add()->SetText("Ready");
  status->Panels()->Add()->SetText("Line 3");
  auto* bar = new TToolBar(&form);
  bar->SetParent(&form);
  auto* check = new TToolButton(&form);
  check->SetStyle(tbsCheck);
  // The button has no caption, so its name comes from the hint, and only from the part before the
  // bar: "Bold".
  check->SetHint("Bold|Makes the text bold");
  check->SetParent(bar);
  auto* spin = new TSpinEdit(&form);
  spin->SetBounds(220, 130, 80, 22);
  spin->SetMaxValue(9);
  spin->SetParent(&form);
  auto* grid = new TStringGrid(&form);
  grid->SetBounds(220, 160, 150, 80);
  grid->SetCells(1, 1, "cell");
  grid->SetParent(&form);
  form.Show();
  session.pump();

  access::Description d = access::Describe(*book);
  EXPECT_EQ(d.role, Role::PageTabList);
  ASSERT_EQ(d.parts.size(), 2u);
  // The accelerator mark of "&One" is not part of the name.
  EXPECT_EQ(d.parts[0].name, "One");
  EXPECT_EQ(d.parts[0].role, Role::PageTab);
  EXPECT_TRUE(d.parts[0].states.Has(State::Selected));
  EXPECT_FALSE(d.parts[1].states.Has(State::Selected));
  ASSERT_TRUE(d.parts[1].FindAction("select"));
  d.parts[1].FindAction("select")->run();
  EXPECT_EQ(book->ActivePage(), pages[1]);

  d = access::Describe(*track);
  EXPECT_EQ(d.role, Role::Slider);
  ASSERT_TRUE(d.value);
  EXPECT_EQ(d.value->maximum, 10);
  // Setting the value moves the track bar itself. Its maximum of 10 is the default, since the test
  // sets none.
  d.value->set(7);
  EXPECT_EQ(track->Position(), 7);

  d = access::Describe(*status);
  EXPECT_EQ(d.role, Role::StatusBar);
  EXPECT_EQ(d.name, "Ready Line 3");

  d = access::Describe(*check);
  EXPECT_EQ(d.role, Role::ToggleButton);
  EXPECT_EQ(d.name, "Bold");
  d.FindAction("click")->run();
  EXPECT_TRUE(check->Down());
  // Described anew, because the description in d was taken before the click.
  EXPECT_TRUE(access::Describe(*check).states.Has(State::Checked));

  d = access::Describe(*spin);
  EXPECT_EQ(d.role, Role::SpinButton);
  // The request for 42 passes through the control's own limits and ends at the maximum of 9.
  d.value->set(42);
  EXPECT_EQ(spin->Value(), 9) << "held within the limits";

  d = access::Describe(*grid);
  EXPECT_EQ(d.role, Role::Table);
  ASSERT_TRUE(d.text);
  // No cell is selected by the test; the text is that of (1, 1), where the grid starts.
  EXPECT_EQ(d.text->text, "cell");
}
