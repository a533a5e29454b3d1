// The form-description loader: the class registry, reading a description into a form
// (fields, handlers, order of application, alignment, loading state), the stored-default
// rules of the writer, and the errors a broken description reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/resources.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// A panel with an event of its own type under the inherited name OnResize, two entries whose
// write accessors fire it, and a stored default (92) that differs from the constructor's 93.
class TProbe : public TPanel {
  // Tests read this class two ways: what the loader did comes from the seen list and
  // loadedWithPanel1, and what the writer leaves out comes from the four integer entries. Each of
  // the tests that count calls expects exactly one snapshot per Mode or Size entry, so a further
  // setter that fires Changed() would shift those counts.
  VCL_CLASS(TProbe)
 public:
  // A fresh probe already departs from the panel's stored defaults in Align and ParentColor, so
  // both are written even when no description mentioned them. Inner has the probe as owner and as
  // parent and fills it through alClient, which makes its width a measure of whether the probe's
  // children have been aligned yet.
  explicit TProbe(TComponent* AOwner) : TPanel(AOwner) {
    SetAlign(alClient);
    SetParentColor(true);
    Inner = new TPanel(this);
    Inner->SetParent(this);
    Inner->SetAlign(alClient);
  }
  // A snapshot of one firing: whether the probe's alignment was held, how wide Inner was at that
  // moment, and whether the probe still counted as loading. While alignment is held Inner keeps
  // the constructor's width, 185 less one bevel pixel on each side, so 183.
  struct Seen {
    bool alignHeld;
    int innerWidth;
    bool loading;
  };

  // This member hides the inherited event of the same name without replacing it. The inherited one
  // can still be reached as TControl::OnResize, and stays unassigned when a description binds the
  // probe's entry.
  TEvent<TObject*, int, int> OnResize;
  int PageWidth() const { return FPageWidth; }
  // Unlike SetMode and SetSize, the page setters store the value and fire nothing, so page entries
  // in a description add no snapshot and no handler call.
  void SetPageWidth(int v) { FPageWidth = v; }
  int PageHeight() const { return FPageHeight; }
  void SetPageHeight(int v) { FPageHeight = v; }
  int Mode() const { return FMode; }
  // The value is stored before Changed() runs, so the handler sees the new mode next to whatever
  // size is set so far. There is no test for an equal value: setting the same mode again fires
  // again.
  void SetMode(int v) {
    FMode = v;
    Changed();
  }
  int Size() const { return FSize; }
  void SetSize(int v) {
    FSize = v;
    Changed();
  }
  // Panel1 does not exist yet while the probe's entries are applied from the resource, so finding
  // it here shows that Loaded() is called after the later components have been made. A probe
  // without an owner leaves the flag false.
  void Loaded() override {
    TPanel::Loaded();
    loadedWithPanel1 = Owner() && Owner()->FindComponent("Panel1");
  }

  TPanel* Inner;
  std::vector<Seen> seen;
  bool loadedWithPanel1 = false;

 private:
  // The snapshot is taken before the event is called, so a handler cannot alter what it records.
  // The event may still have no handler here: an entry that fires ahead of the OnResize entry
  // still adds a snapshot, but reaches no method.
  void Changed() override {
    seen.push_back({AlignDisabled(), Inner->Width(), Loading()});
    OnResize(this, FMode, FSize);
  }
  int FPageWidth = 66;
  int FPageHeight = 93;
  // Mode and Size are registered without a stored default, so they are written even while they
  // hold this 0.
  int FMode = 0;
  int FSize = 0;
};

class TLoaderForm : public TForm {
  VCL_CLASS(TLoaderForm)
 public:
  explicit TLoaderForm(TComponent* AOwner) : TForm(AOwner) {}

  // These pointers start null and are filled by the loader from the names given in
  // RegisterTestClasses(). The handlers below read null as "this component has not been made yet",
  // so the initial values matter.
  TProbe* Probe1 = nullptr;
  TScrollBox* Box1 = nullptr;
  TShape* Shape2 = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* Image1 = nullptr;
  TShape* Shape1 = nullptr;
  TComponent* Helper1 = nullptr;

  // One call of Probe1Resize: the two event arguments, plus what the form's fields looked like at
  // the time of the call.
  struct Resize {
    int mode, size;
    bool fromProbe1, laterOnesMissing;
  };
  std::vector<std::string> log;
  std::vector<Resize> resizes;
  // Both flags start at the value the test rejects, so a FormCreate that never ran cannot pass for
  // one that ran at the right time.
  bool allFieldsAtCreate = false;
  bool loadingAtCreate = true;
  int mouseX = -1, mouseY = -1;

  // Records the state at the moment of the call, since checking the fields after the read could
  // not tell whether they were filled before or after OnCreate.
  void FormCreate(TObject*) {
    log.push_back("FormCreate");
    allFieldsAtCreate = Probe1 && Box1 && Shape2 && Panel1 && Image1 && Shape1 && Helper1;
    loadingAtCreate = Loading() || (Panel1 && Panel1->Loading());
  }
  void FormResize(TObject*) { log.push_back("FormResize"); }
  // Comparing Sender with Probe1 holds during loading only if the field is set before the
  // component's own entries are applied. Box1 lies inside Probe1, so its absence also shows that a
  // component's entries come before its children.
  void Probe1Resize(TObject* Sender, int mode, int size) {
    resizes.push_back({mode, size, Sender == Probe1, !Box1 && !Panel1 && !Helper1});
  }
  void Panel1Click(TObject*) { log.push_back("Panel1Click"); }
  // The coordinates start at -1, which a click inside the panel cannot give, so a handler that was
  // not called is told apart from a click at 0.
  void Panel1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    mouseX = X;
    mouseY = Y;
  }
};

// Reads its description in its constructor, as a program's form does.
class TSelfLoadingForm : public TForm {
  VCL_CLASS(TSelfLoadingForm)
 public:
  // If the read throws, C++ does not run this class's destructor. It destroys the members, notes
  // among them, and then runs the TForm destructor on an object that is no longer a
  // TSelfLoadingForm.
  TSelfLoadingForm(TComponent* AOwner, std::span<const std::uint8_t> description) : TForm(AOwner) {
    ReadComponentFromBytes(this, description);
  }
  // The vector holds heap memory from the start, so a FormDestroy that ran after the members were
  // gone would write through a destroyed vector and not pass unnoticed under a memory checker.
  std::vector<int> notes = std::vector<int>(64);
  void FormDestroy(TObject*) { notes.push_back(1); }
};

// SetUp calls this before each test, while the class registry lives as long as the process; the
// flag lets the first call register and turns the later ones into no-ops.
void RegisterTestClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  // The probe derives from TPanel in C++ but is registered under TCustomPanel, so its published
  // list is the 45 entries of kPanelOrder followed by its own four, without the layout entries
  // that TPanel adds. The list test depends on this choice.
  RegisterClass<TProbe, TCustomPanel>()
      .Event("OnResize", &TProbe::OnResize)
      .Integer("PageWidth", &TProbe::PageWidth, &TProbe::SetPageWidth, 66)
      .Integer("PageHeight", &TProbe::PageHeight, &TProbe::SetPageHeight, 92)
      .Integer("Mode", &TProbe::Mode, &TProbe::SetMode)
      .Integer("Size", &TProbe::Size, &TProbe::SetSize);
  RegisterClass<TSelfLoadingForm, TForm>().Method("FormDestroy", &TSelfLoadingForm::FormDestroy);
  // The probe form takes many descriptions, each with some of its components.
  constexpr auto kOptional = TFieldUse::Optional;
  // An event entry can name just the methods listed here, and their parameter types are compared
  // with the event's: Probe1Resize is refused for an OnClick. The same names are used when events
  // are written back.
  RegisterClass<TLoaderForm, TForm>()
      .Field("Probe1", &TLoaderForm::Probe1, kOptional)
      .Field("Box1", &TLoaderForm::Box1, kOptional)
      .Field("Shape2", &TLoaderForm::Shape2, kOptional)
      .Field("Panel1", &TLoaderForm::Panel1, kOptional)
      .Field("Image1", &TLoaderForm::Image1, kOptional)
      .Field("Shape1", &TLoaderForm::Shape1, kOptional)
      .Field("Helper1", &TLoaderForm::Helper1, kOptional)
      .Method("FormCreate", &TLoaderForm::FormCreate)
      .Method("FormResize", &TLoaderForm::FormResize)
      .Method("Probe1Resize", &TLoaderForm::Probe1Resize)
      .Method("Panel1Click", &TLoaderForm::Panel1Click)
      .Method("Panel1MouseDown", &TLoaderForm::Panel1MouseDown);
}

// The span views the string's memory and copies nothing, so the string must outlive the read. A
// temporary passed directly in the call is enough, because it lives to the end of the full
// expression.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Keeps the order of the list, which is what the tests compare: a right set of names in the wrong
// order fails.
std::vector<std::string> Names(const std::vector<const TPropInfo*>& props) {
  std::vector<std::string> out;
  for (const TPropInfo* p : props) out.push_back(p->name);
  return out;
}

std::vector<std::string> Names(const std::vector<dfm::Property>& props) {
  std::vector<std::string> out;
  for (const dfm::Property& p : props) out.push_back(p.name);
  return out;
}

// Gives null when the entry was not written, which several tests check for. The pointer leads into
// the object passed in, so it is lost when that object is assigned anew. Names are compared
// exactly, with regard to case.
const dfm::Property* Find(const dfm::Object& o, std::string_view name) {
  for (const dfm::Property& p : o.properties)
    if (p.name == name) return &p;
  return nullptr;
}

// Looks at direct children alone, so a control inside a panel takes two steps, first the panel and
// then the control. The result points into the given object, as with Find.
const dfm::Object* Child(const dfm::Object& o, std::string_view name) {
  for (const dfm::Object& c : o.children)
    if (c.name == name) return &c;
  return nullptr;
}

class Loader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }

  // The smart pointer owns the form before the read begins, so a read that throws still destroys
  // the half-built form on the way out.
  static std::unique_ptr<TLoaderForm> FromResource() {
    auto form = std::make_unique<TLoaderForm>(nullptr);
    ReadComponentResource(form.get(), "TLOADERFORM");
    return form;
  }
  static std::unique_ptr<TLoaderForm> FromText(const std::string& text) {
    auto form = std::make_unique<TLoaderForm>(nullptr);
    ReadComponentFromBytes(form.get(), Bytes(text));
    return form;
  }
};

// The order is part of the expectation, because components are written in it. OnResize stands at
// index 43 of 45, and the probe test looks the place up by name to compare the event types there.
const std::vector<std::string> kPanelOrder = {
    "Name",        "Tag",         "Left",          "Top",         "Width",       "Height",     "Cursor",
    "Hint",        "Align",       "Alignment",     "BevelInner",  "BevelOuter",  "BevelWidth", "BorderWidth",
    "BorderStyle", "DragCursor",  "DragMode",      "Enabled",     "FullRepaint", "Caption",    "Color",
    "Ctl3D",       "Font",        "Locked",        "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
    "PopupMenu",   "ShowHint",    "TabOrder",      "TabStop",     "Visible",     "OnClick",    "OnDblClick",
    "OnDragDrop",  "OnDragOver",  "OnEndDrag",     "OnEnter",     "OnExit",      "OnMouseDown", "OnMouseMove",
    "OnMouseUp",   "OnResize",    "OnStartDrag"};

TEST_F(Loader, PublishedListsKeepTheirOrderAndDerivedClassesTakeOverEntries) {
  const TClassInfo* panel = FindClassInfo("TCustomPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Names(panel->Properties()), kPanelOrder);
  // TPanel adds the layout entries of the later lists in their places, DesignSize last.
  const std::vector<std::string> full = Names(FindClassInfo("TPanel")->Properties());
  // Compares positions in TPanel's list. A first name that is missing yields end(), which is
  // before nothing, so the check fails.
  auto before = [&](const char* a, const char* b) {
    return std::find(full.begin(), full.end(), a) < std::find(full.begin(), full.end(), b);
  };
  EXPECT_TRUE(before("AlignWithMargins", "Left") && before("Hint", "Margins") && before("Margins", "Align"));
  EXPECT_TRUE(before("Alignment", "Anchors") && before("Anchors", "BevelInner"));
  EXPECT_TRUE(before("Color", "Constraints") && before("Constraints", "Ctl3D"));
  EXPECT_TRUE(before("Locked", "Padding") && before("Padding", "ParentColor"));
  EXPECT_EQ(full.back(), "DesignSize");

  // The probe's own OnResize stands where the panel's stood, with its own type; new entries follow.
  const TClassInfo* probe = FindClassInfo("tprobe");
  ASSERT_NE(probe, nullptr);
  std::vector<std::string> expected = kPanelOrder;
  for (const char* n : {"PageWidth", "PageHeight", "Mode", "Size"}) expected.push_back(n);
  EXPECT_EQ(Names(probe->Properties()), expected);
  // Both lists are indexed with the position from kPanelOrder. That is valid because the two
  // comparisons above have established that each list starts with the same 45 names.
  const auto at = std::find(kPanelOrder.begin(), kPanelOrder.end(), "OnResize") - kPanelOrder.begin();
  EXPECT_EQ(panel->Properties()[at]->eventType, std::type_index(typeid(TNotifyEvent)));
  EXPECT_EQ(probe->Properties()[at]->eventType, std::type_index(typeid(TEvent<TObject*, int, int>)));
  EXPECT_TRUE(probe->InheritsFrom("TComponent"));
  EXPECT_FALSE(panel->InheritsFrom("TProbe"));
}

TEST_F(Loader, EmbeddedDescriptionBuildsTheFormWithFieldsHandlersAndProperties) {
  auto form = FromResource();
  EXPECT_EQ(form->Name(), "LoaderForm");
  EXPECT_EQ(form->Caption(), "Loader");
  // The rectangle is written as left, top, right and bottom, hence the sums: a 435 by 300 form at
  // (147, 120) ends at (582, 420).
  EXPECT_EQ(form->BoundsRect(), Rect(147, 120, 147 + 435, 120 + 300));
  EXPECT_EQ(form->Font()->Name(), "MS Sans Serif");

  // Fields, owners and parents follow the description's nesting; all owned by the form.
  ASSERT_TRUE(form->Probe1 && form->Box1 && form->Shape2 && form->Panel1 && form->Image1 && form->Shape1 &&
              form->Helper1);
  // Box1 is the telling one here: its parent is Probe1, yet its owner is the form. Owner decides
  // who finds and destroys a component, parent decides where it is shown.
  for (TComponent* c : std::initializer_list<TComponent*>{form->Probe1, form->Box1, form->Panel1, form->Helper1})
    EXPECT_EQ(c->Owner(), form.get()) << c->Name();
  EXPECT_EQ(form->Box1->Parent(), form->Probe1);
  EXPECT_EQ(form->Shape2->Parent(), form->Box1);
  EXPECT_EQ(form->Image1->Parent(), form->Panel1);
  EXPECT_EQ(form->Helper1->Tag(), 7);

  // Values through the write accessors: alignment, nested objects, the picture and AutoSize.
  EXPECT_EQ(form->Panel1->BoundsRect(), Rect(0, 0, 427, 41));
  // The two panels share a client area of 427 by 273, which is the form's 435 by 300 less its
  // frame. Panel1 takes the top 41 rows and the probe the 232 that remain.
  EXPECT_EQ(form->Probe1->BoundsRect(), Rect(0, 41, 427, 273));
  EXPECT_EQ(form->Panel1->Color(), clRed);
  EXPECT_EQ(form->Probe1->Color(), clBtnFace);  // ParentColor
  EXPECT_EQ(form->Box1->Color(), clAppWorkSpace);
  EXPECT_EQ(form->Box1->BorderStyle(), bsNone);
  EXPECT_EQ(form->Box1->HorzScrollBar()->Increment(), 16);
  EXPECT_EQ(form->Shape1->Brush()->Color(), clYellow);
  EXPECT_EQ(form->Shape1->Pen()->Color(), clBlue);
  EXPECT_EQ(form->Shape1->Shape(), stCircle);
  EXPECT_EQ(form->Shape2->Shape(), stRoundRect);
  ASSERT_EQ(form->Image1->Picture()->Width(), 8);
  EXPECT_EQ(form->Image1->Picture()->Height(), 6);
  EXPECT_EQ(form->Image1->Picture()->Bitmap()->Pixel(0, 0), clBlack);
  EXPECT_EQ(form->Image1->Picture()->Bitmap()->Pixel(3, 3), clWhite);
  EXPECT_EQ(form->Probe1->PageWidth(), 66);
  EXPECT_EQ(form->Probe1->PageHeight(), 93);

  // Loading ends for everyone before OnCreate, which runs once with every field set; the
  // form's OnResize was bound after its size entries and did not run.
  EXPECT_EQ(form->log, std::vector<std::string>{"FormCreate"});
  EXPECT_TRUE(form->allFieldsAtCreate);
  EXPECT_FALSE(form->loadingAtCreate);
  EXPECT_TRUE(form->Probe1->loadedWithPanel1);
  for (int i = 0; i < form->ComponentCount(); ++i) EXPECT_FALSE(form->Components(i)->Loading());

  // Events carry the handler's name for writing back.
  EXPECT_EQ(form->Panel1->OnClick.MethodName(), "Panel1Click");
  EXPECT_EQ(form->OnCreate.MethodName(), "FormCreate");
  // The qualified name reaches the hidden inherited event. It must stay empty, since the
  // description's OnResize entry belongs to the probe's own event.
  EXPECT_FALSE(form->Probe1->TControl::OnResize.Assigned());
}

TEST_F(Loader, BoundHandlersRunThroughTheMessageLoopAndTheFormShows) {
  testing_support::HeadlessSession session;
  auto form = FromResource();
  form->Show();
  session.pump();
  testing_support::SavePng(form.get(), "loader_form");
  EXPECT_EQ(form->log.back(), "FormResize");  // bound by name, reported when shown

  // The point lies in Panel1, which covers (0, 0) to (427, 41) of the client area. Because the
  // panel starts at the origin, the handler receives the same 100 and 30 that were clicked.
  session.click(form.get(), 100, 30);
  EXPECT_EQ(form->log.back(), "Panel1Click");
  EXPECT_EQ(form->mouseX, 100);
  EXPECT_EQ(form->mouseY, 30);

  // The pixel helper returns red in the highest byte, so pure red is 0xFF0000 and yellow 0xFFFF00.
  EXPECT_EQ(testing_support::Pixel(form.get(), 100, 30), 0xFF0000u);  // Panel1's colour
  EXPECT_EQ(testing_support::Pixel(form.get(), 8, 8), 0x000000u);     // the picture's frame
  EXPECT_EQ(testing_support::Pixel(form.get(), 11, 10), 0xFFFFFFu);   // inside the picture
  EXPECT_EQ(testing_support::Pixel(form.get(), 312, 20), 0xFFFF00u);  // Shape1's brush
  EXPECT_EQ(testing_support::Pixel(form.get(), 300, 8), 0x0000FFu);   // Shape1's pen
}

TEST_F(Loader, WritingTheLoadedFormGivesBackItsDescription) {
  auto form = FromResource();
  const auto resource = FindResource("TLOADERFORM");
  ASSERT_TRUE(resource);
  // The description lists only non-default entries in published order, so the form writes
  // it back byte for byte.
  EXPECT_EQ(WriteComponent(form.get()), dfm::readBinary(*resource));
  EXPECT_EQ(WriteComponentBinary(form.get()), std::vector<std::uint8_t>(resource->begin(), resource->end()));

  // And the text form reads into an equal form.
  auto again = FromText(WriteComponentText(form.get()));
  EXPECT_EQ(WriteComponent(again.get()), WriteComponent(form.get()));
}

TEST_F(Loader, EntriesApplyInStoredOrderAndAreWrittenInPublishedOrder) {
  auto form = FromText(
      "object LoaderForm: TLoaderForm\n"
      "  object Probe1: TProbe\n"
      "    Size = 5\n"
      "    OnResize = Probe1Resize\n"
      "    Mode = 2\n"
      "    Caption = 'P'\n"
      "    Left = 3\n"
      "  end\n"
      "end\n");
  // Traced: Size = 5 fires with no handler bound, OnResize is then bound, and Mode = 2 fires with
  // size already 5. That leaves one recorded call, (2, 5).
  ASSERT_EQ(form->resizes.size(), 1u);  // Size came before the event was bound
  EXPECT_EQ(form->resizes[0].mode, 2);
  EXPECT_EQ(form->resizes[0].size, 5);
  const dfm::Object written = WriteComponent(form.get());
  const dfm::Object* probe = Child(written, "Probe1");
  ASSERT_NE(probe, nullptr);
  // The written list is longer than the description. Align and ParentColor come from the
  // constructor, and PageHeight from its 93 against a stored default of 92. PageWidth is absent
  // because it equals its default. Mode now precedes Size, the reverse of the text that was read.
  EXPECT_EQ(Names(probe->properties),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Align", "Caption", "ParentColor", "TabOrder",
                                      "OnResize", "PageHeight", "Mode", "Size"}));
}

TEST_F(Loader, LabelsAndButtonsLoadAndTheirClicksReachTheFormsHandler) {
  testing_support::HeadlessSession session;
  auto form = FromText(
      "object LoaderForm: TLoaderForm\n"
      "  object Panel1: TPanel\n"
      "    object Label1: TLabel\n"
      "      Left = 60\n"
      "      Top = 12\n"
      "      Caption = 'Pagina 1'\n"
      "    end\n"
      "    object SpeedButton1: TSpeedButton\n"
      "      Left = 16\n"
      "      Top = 8\n"
      "      Width = 25\n"
      "      Height = 25\n"
      "      Caption = '+'\n"
      "      OnClick = Panel1Click\n"
      "    end\n"
      "    object BitBtn1: TBitBtn\n"
      "      Left = 120\n"
      "      Top = 8\n"
      "      Width = 60\n"
      "      Height = 25\n"
      "      Caption = 'Dispone'\n"
      "      TabOrder = 0\n"
      "      OnClick = FormResize\n"
      "      Glyph.Data = {00}\n"
      "    end\n"
      "  end\n"
      "end\n");
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
  auto* button = dynamic_cast<TBitBtn*>(form->FindComponent("BitBtn1"));
  // A speed button is looked up through the form as well, although its parent is Panel1, because
  // components made by the loader are owned by the form.
  ASSERT_TRUE(label && button && form->FindComponent("SpeedButton1"));
  EXPECT_EQ(label->Caption(), "Pagina 1");
  EXPECT_EQ(label->Parent(), form->Panel1);
  EXPECT_EQ(button->TabOrder(), 0);

  form->Show();
  session.pump();
  // The point (20, 12) is inside the speed button, which spans 16 to 41 across and 8 to 33 down.
  // The later click at (150, 20) is inside the other button, 120 to 180 across.
  session.click(form.get(), 20, 12);
  EXPECT_EQ(form->log.back(), "Panel1Click");
  session.click(form.get(), 150, 20);
  // This description binds no OnResize for the form, so a FormResize entry can come from the
  // button's click alone. The method fits because it takes the same single Sender parameter as a
  // click event.
  EXPECT_EQ(form->log.back(), "FormResize");

  // The picture entry keeps its place but is never written.
  const dfm::Object written = WriteComponent(form.get());
  // The outer Child result is used without a check, so Panel1 must have been written for this line
  // to work.
  const dfm::Object* b = Child(*Child(written, "Panel1"), "BitBtn1");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Names(b->properties),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption", "TabOrder", "OnClick"}));
}

TEST_F(Loader, EventEntryBeforeTwoFiringEntriesCallsTheHandlerTwiceBeforeLaterComponentsExist) {
  auto form = FromResource();
  // The count is asserted and not merely expected, because the lines below index both elements.
  ASSERT_EQ(form->resizes.size(), 2u);
  EXPECT_EQ(form->resizes[0].mode, 1);  // from Mode, Size still the constructor's
  EXPECT_EQ(form->resizes[0].size, 0);
  EXPECT_EQ(form->resizes[1].mode, 1);  // then from Size
  EXPECT_EQ(form->resizes[1].size, 100);
  for (const auto& r : form->resizes) {
    EXPECT_TRUE(r.fromProbe1);
    EXPECT_TRUE(r.laterOnesMissing);
  }
}

TEST_F(Loader, AlignmentOfAControlsChildrenWaitsForItsEntries) {
  auto form = FromResource();
  TProbe* probe = form->Probe1;
  // While the probe's entries were read it already had its final size, but its alClient
  // child kept the constructor's layout (185 - 2 bevel pixels), and it was loading.
  ASSERT_EQ(probe->seen.size(), 2u);
  for (const auto& s : probe->seen) {
    EXPECT_TRUE(s.alignHeld);
    EXPECT_EQ(s.innerWidth, 183);
    EXPECT_TRUE(s.loading);
  }
  // The hold is lifted once loading is over. Inner then fills the probe inside its one-pixel
  // bevel: with the probe 427 wide, it runs from 1 to 426.
  EXPECT_FALSE(probe->AlignDisabled());
  EXPECT_EQ(probe->Inner->BoundsRect(), Rect(1, 1, probe->Width() - 1, probe->Height() - 1));
}

TEST_F(Loader, StoredDefaultsDecideWhatIsWrittenAndAreNeverAppliedOnReading) {
  // This form is built in code and not read, so what is written shows constructor values. The form
  // owns the probe, which is why the plain new has no matching delete.
  TLoaderForm form(nullptr);
  form.SetName("LoaderForm");
  auto* probe = new TProbe(&form);
  probe->SetName("Probe1");
  probe->SetParent(&form);

  // Constructor values: PageHeight 93 differs from its stored default 92 and is written;
  // PageWidth equals its default 66 and is not; Mode and Size have none and always are.
  dfm::Object written = WriteComponent(&form);
  const dfm::Object* p = Child(written, "Probe1");
  ASSERT_NE(p, nullptr);
  // Find gives null for an entry that was left out, so its presence is asserted before the value
  // is read.
  ASSERT_TRUE(Find(*p, "PageHeight"));
  EXPECT_EQ(Find(*p, "PageHeight")->value.integer, 93);
  EXPECT_FALSE(Find(*p, "PageWidth"));
  ASSERT_TRUE(Find(*p, "Mode"));
  EXPECT_EQ(Find(*p, "Mode")->value.integer, 0);
  EXPECT_TRUE(Find(*p, "Size"));
  EXPECT_EQ(Find(*p, "Align")->value.text, "alClient");  // the panel's default is alNone
  EXPECT_FALSE(Find(*p, "Color"));                       // follows its parent
  EXPECT_FALSE(Find(*p, "BevelOuter"));                  // bvRaised, the default
  EXPECT_FALSE(Find(*p, "OnResize"));                    // unassigned

  // Set to the stored default: left out, and so it loads as the constructor's 93.
  probe->SetPageHeight(92);
  written = WriteComponent(&form);
  // The child is looked up afresh because p pointed into the tree that the assignment above has
  // just replaced.
  EXPECT_FALSE(Find(*Child(written, "Probe1"), "PageHeight"));
  auto loaded = std::make_unique<TLoaderForm>(nullptr);
  // Reads straight from the tree, without going through text or binary, so the result depends on
  // the entries alone.
  ReadComponent(loaded.get(), written);
  ASSERT_NE(loaded->Probe1, nullptr);
  // A stored default is a rule for leaving an entry out, not a value to restore. A setting equal
  // to 92 therefore does not survive the round trip when the constructor says 93, and the two
  // should be changed together unless that is wanted.
  EXPECT_EQ(loaded->Probe1->PageHeight(), 93);
}

TEST_F(Loader, EventsBoundInCodeAreWrittenByTheFormMethodTheyCall) {
  TLoaderForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetName("Panel1");
  panel->SetParent(&form);
  // The handler is attached as an object and a method, not by name. The writer has to find the
  // name among the methods registered for the form's class.
  panel->OnClick = MakeEvent(&form, &TLoaderForm::Panel1Click);
  panel->OnDblClick = [](TObject*) {};  // no method to name: not written
  TLoaderForm other(nullptr);
  // The method is registered for this class too, so its name could be found. The target object
  // decides: a name in the description would bind to the form being read, not to the other one.
  panel->OnMouseDown = MakeEvent(&other, &TLoaderForm::Panel1MouseDown);  // another form's
  const dfm::Object written = WriteComponent(&form);
  const dfm::Object* p = Child(written, "Panel1");
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(Find(*p, "OnClick"));
  // The type matters as much as the text: a method name has to be an identifier, and a quoted
  // string in its place is refused on reading.
  EXPECT_EQ(Find(*p, "OnClick")->value.type, dfm::ValueType::Ident);
  EXPECT_EQ(Find(*p, "OnClick")->value.text, "Panel1Click");
  EXPECT_FALSE(Find(*p, "OnDblClick"));
  EXPECT_FALSE(Find(*p, "OnMouseDown"));
}

// One row of the error table. The two middle strings are pieces of description text, either of
// which may be empty, and the message must match the exception's text in full.
struct ErrorCase {
  const char* what;
  const char* rootEntries;  // inserted among the root's entries
  const char* objects;      // inserted after a first, valid component
  const char* message;
};

// Each message starts with the place: the component's name, then the entry as written, with its
// dots. The duplicate-name row relies on the valid Panel1 that the test puts first. The range row
// uses 4294967296, which is 2 to the power 32 and so one more than 32 bits can hold.
const ErrorCase kErrors[] = {
    {"unknown class", "", "  object Panel3: TPanl\n  end\n", "Panel3: unknown class 'TPanl'"},
    {"unknown property", "", "  object Panel3: TPanel\n    Colr = clRed\n  end\n", "Panel3.Colr: unknown property"},
    {"unknown nested entry", "", "  object Panel3: TPanel\n    Font.Colr = clRed\n  end\n",
     "Panel3.Font.Colr: unknown property"},
    {"dotted name on a plain entry", "", "  object Panel3: TPanel\n    Left.X = 1\n  end\n",
     "Panel3.Left.X: unknown property"},
    {"unknown root property", "  Colour = clRed\n", "", "LoaderForm.Colour: unknown property"},
    {"string for an integer", "", "  object Panel3: TPanel\n    Left = 'ten'\n  end\n",
     "Panel3.Left: expected an integer, found a string"},
    {"integer for a boolean", "", "  object Panel3: TPanel\n    Visible = 1\n  end\n",
     "Panel3.Visible: expected True or False, found an integer"},
    {"unknown enumeration value", "", "  object Panel3: TPanel\n    Align = alMiddle\n  end\n",
     "Panel3.Align: unknown identifier 'alMiddle'"},
    {"unknown colour", "", "  object Panel3: TPanel\n    Color = clPlaid\n  end\n",
     "Panel3.Color: unknown colour 'clPlaid'"},
    {"unknown set member", "", "  object Panel3: TPanel\n    Font.Style = [fsBold, fsWavy]\n  end\n",
     "Panel3.Font.Style: unknown set member 'fsWavy'"},
    {"value for a nested object", "", "  object Panel3: TPanel\n    Font = 3\n  end\n",
     "Panel3.Font: expected Font.<entry> entries, found an integer"},
    {"integer out of range", "", "  object Panel3: TPanel\n    Left = 4294967296\n  end\n",
     "Panel3.Left: the value 4294967296 is out of range"},
    {"event naming no method", "", "  object Panel3: TPanel\n    OnClick = Missing\n  end\n",
     "Panel3.OnClick: TLoaderForm has no method 'Missing'"},
    {"event naming a method of another type", "", "  object Panel3: TPanel\n    OnClick = Probe1Resize\n  end\n",
     "Panel3.OnClick: the method 'Probe1Resize' does not take this event's parameters"},
    {"string for an event", "", "  object Panel3: TPanel\n    OnClick = 'Panel1Click'\n  end\n",
     "Panel3.OnClick: expected a method name, found a string"},
    {"field of another class", "", "  object Probe1: TPanel\n  end\n",
     "Probe1: the field Probe1 of TLoaderForm holds a TProbe, not a TPanel"},
    {"control inside a graphic control", "", "  object Shape9: TShape\n    object Panel9: TPanel\n    end\n  end\n",
     "Panel9: Shape9 (TShape) cannot hold controls"},
    {"duplicate name", "", "  object Panel1: TPanel\n  end\n", "Panel1: a component of this name already exists"},
    {"broken picture data", "", "  object Image9: TImage\n    Picture.Data = {07544269746D6170}\n  end\n",
     "Image9.Picture.Data: Picture data: bitmap length is missing"},
    {"class that is no component", "", "  object Font9: TFont\n  end\n",
     "Font9: class 'TFont' cannot be created from a description"},
};

TEST_F(Loader, LoadingErrorsNameComponentAndPropertyAndLeaveAFormThatDestroysCleanly) {
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.what);
    // Root entries are placed before OnCreate and ahead of the components, so a bad one fails
    // while the form is still empty. A bad object comes after Panel1 and Shape1 are complete, so
    // the form is destroyed with real components and a bound handler in it.
    const std::string text = std::string("object LoaderForm: TLoaderForm\n  Caption = 'E'\n") + c.rootEntries +
                             "  OnCreate = FormCreate\n"
                             "  object Panel1: TPanel\n"
                             "    OnClick = Panel1Click\n"
                             "    object Shape1: TShape\n"
                             "    end\n"
                             "  end\n" +
                             c.objects + "end\n";
    auto form = std::make_unique<TLoaderForm>(nullptr);
    try {
      // Just EReadError is caught, so an error of another type, such as a parse error from a badly
      // written row, escapes and fails the test.
      ReadComponentFromBytes(form.get(), Bytes(text));
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(form->log.empty());  // no OnCreate for a failed description
    // The loading state has to be undone on the error path as well, or the form would go on
    // behaving as if its description were still being read.
    EXPECT_FALSE(form->Loading());
    // Destroying the form here keeps any trouble within the trace of the row that caused it.
    form.reset();  // the half-built form, with what it made so far, goes cleanly
  }
}

// A form whose handlers use one field that every description must supply, one that may be left
// out, and one inherited from a registered parent.
class TGreeterBase : public TForm {
  VCL_CLASS(TGreeterBase)
 public:
  using TForm::TForm;
  // Declared and registered at the level of the parent class, so a description for the derived
  // form has to supply it too.
  TLabel* Title = nullptr;
};
class TGreeterForm : public TGreeterBase {
  VCL_CLASS(TGreeterForm)
 public:
  using TGreeterBase::TGreeterBase;
  TLabel* Greeting = nullptr;
  TPanel* Extra = nullptr;
};

TEST_F(Loader, RequiredFieldsMustBeInTheDescriptionAndOptionalOnesMayBeLeftOut) {
  // A field registered without a use is required. The base is registered ahead of the class that
  // names it as parent, and Title then counts for both.
  RegisterClass<TGreeterBase, TForm>().Field(VCL_MEMBER(TGreeterBase, Title));
  RegisterClass<TGreeterForm, TGreeterBase>()
      .Field(VCL_MEMBER(TGreeterForm, Greeting))
      .Field(VCL_MEMBER(TGreeterForm, Extra), TFieldUse::Optional);
  const std::string title = "  object Title: TLabel\n  end\n";
  const std::string greeting = "  object Greeting: TLabel\n  end\n";
  const std::string extra = "  object Extra: TPanel\n  end\n";
  // A missing field is reported under the class that registered it, not under the class of the
  // form being read: leaving Title out of a TGreeterForm names TGreeterBase.
  struct Case {
    std::string objects;
    std::string error;  // empty: it reads
  } cases[] = {
      {title + greeting + extra, ""},
      {title + greeting, ""},
      {title + extra, "TGreeterForm.Greeting: no component of this name in the description"},
      {greeting, "TGreeterBase.Title: no component of this name in the description"},
      {title + "  object greeting: TLabel\n  end\n", ""},  // names match without regard to case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    auto form = std::make_unique<TGreeterForm>(nullptr);
    const std::string text = "object GreeterForm: TGreeterForm\n" + c.objects + "end\n";
    if (c.error.empty()) {
      ReadComponentFromBytes(form.get(), Bytes(text));
      // For the last row this shows that the component named "greeting" was put into the field
      // Greeting, not just that the read passed.
      EXPECT_NE(form->Greeting, nullptr);
      EXPECT_NE(form->Title, nullptr);
      continue;
    }
    try {
      ReadComponentFromBytes(form.get(), Bytes(text));
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST_F(Loader, AFormWhoseConstructorFailsToReadIsNotCalledBackWhileItGoes) {
  // OnDestroy is bound before the failure; the base destructor must not call the handler of
  // the derived form that no longer exists.
  const std::string text =
      "object F: TSelfLoadingForm\n"
      "  OnDestroy = FormDestroy\n"
      "  object Panel3: TPanl\n"
      "  end\n"
      "end\n";
  // The unknown class TPanl raises the error inside the constructor, after OnDestroy has been
  // bound, so destruction starts with a handler in place.
  EXPECT_THROW((void)std::make_unique<TSelfLoadingForm>(nullptr, Bytes(text)), EReadError);
}

TEST_F(Loader, MalformedDescriptionsPassTheFormatErrorOnAndMissingResourcesAreReported) {
  auto form = std::make_unique<TLoaderForm>(nullptr);
  EXPECT_THROW(ReadComponentFromBytes(form.get(), Bytes("object LoaderForm: TLoaderForm\n  Left = \nend\n")),
               dfm::ParseError);
  auto good = FromResource();
  std::vector<std::uint8_t> bin = WriteComponentBinary(good.get());
  // Half of the bytes keep the start of the binary form intact, so the data is still read as
  // binary and the error comes from its early end.
  bin.resize(bin.size() / 2);
  auto cut = std::make_unique<TLoaderForm>(nullptr);
  EXPECT_THROW(ReadComponentFromBytes(cut.get(), bin), dfm::ParseError);
  // The form that was cut short is destroyed at this point and not at the end of the test, so that
  // step is covered before the next read.
  cut.reset();
  try {
    ReadComponentResource(form.get(), "NOSUCHFORM");
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()), "NOSUCHFORM: resource not found");
  }
  // A description for another class is refused before anything is made.
  try {
    ReadComponentFromBytes(form.get(), Bytes("object Form1: TForm1\nend\n"));
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    // The root's class in the description must fit the form passed in; the message gives both.
    EXPECT_EQ(std::string(e.what()), "Form1: the description is for a TForm1, not a TLoaderForm");
  }
  // The same form went through the malformed text, the missing resource and the wrong class. A
  // count of 0 shows that none of the three left a component behind.
  EXPECT_EQ(form->ComponentCount(), 0);
}

}  // namespace

// Loading aligns each container once, after its entries and the components inside it; the
// result must be what setting the same entries one by one, with alignment running after
// each, gives. Panels come in mixed entry orders, aligned sides mixed, nested two deep (one
// panel per side and container: the order among panels on one side follows their stored
// positions, which a written description keeps). Loading what it writes changes nothing.
TEST_F(Loader, AligningOnceAfterLoadingGivesTheLayoutOfEntriesAppliedOneByOne) {
  // One row serves both sides of the comparison: it is turned into description text and also
  // applied through the setters. A top, width or height of 0 means that no such entry is given,
  // not that 0 is set.
  struct Entry {
    const char* name;
    const char* parent;  // "" for the form
    int top, width, height;
    TAlign align;
    bool alignFirst;     // Align is stored before the size entries
  };
  // A row may stand before its parent, as Bottom2 does before Client1, because both builders pick
  // rows by parent name. Row order matters among the children of one parent, where it fixes the
  // order of creation.
  static const Entry kPanels[] = {
      {"Top1", "", 0, 0, 20, alTop, false},        {"Bottom1", "", 0, 0, 30, alBottom, true},
      {"Left1", "", 0, 40, 0, alLeft, false},      {"Bottom2", "Client1", 5, 0, 15, alBottom, false},
      {"Client1", "", 0, 0, 0, alClient, true},    {"Right1", "Client1", 0, 25, 0, alRight, false},
      {"Top3", "Client1", 0, 0, 12, alTop, true},  {"Inner1", "Left1", 0, 0, 0, alClient, false},
      {"Inner2", "Left1", 0, 0, 10, alTop, false}, {"Free1", "Client1", 7, 9, 11, alNone, false},
  };
  const auto entries = [](const Entry& e, const std::string& ind) {
    std::string size;
    if (e.top) size += ind + "Top = " + std::to_string(e.top) + "\n";
    if (e.width) size += ind + "Width = " + std::to_string(e.width) + "\n";
    if (e.height) size += ind + "Height = " + std::to_string(e.height) + "\n";
    // Indexed by the value of TAlign, so the names must stay in the order of the enumeration.
    static const char* kAlign[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
    const std::string align = ind + "Align = " + kAlign[e.align] + "\n";
    return e.alignFirst ? align + size : size + align;
  };
  // The description, children written inside their parents in table order.
  std::function<std::string(const std::string&, const std::string&)> objects = [&](const std::string& parent,
                                                                                  const std::string& ind) {
    std::string text;
    // The parent is compared by content, since one side is a std::string. The recursion ends at
    // panels that no row names as parent, such as Top1.
    for (const Entry& e : kPanels)
      if (e.parent == parent)
        text += ind + "object " + e.name + ": TPanel\n" + entries(e, ind + "  ") + objects(e.name, ind + "  ") + ind +
                "end\n";
    return text;
  };
  // With a client area of 300 by 200, Top1 takes 20 rows, Bottom1 30 and Left1 40 columns, which
  // leaves Client1 260 by 150. The panels inside Client1 then divide that area, so an error at the
  // outer level shows in the inner ones too.
  auto loaded = std::make_unique<TForm>(nullptr);
  ReadComponentFromBytes(loaded.get(),
                         Bytes("object Form1: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n" + objects("", "  ") + "end\n"));

  // The same, set entry by entry in the same order with alignment live.
  TForm built(nullptr);
  built.SetClientSize(300, 200);
  // A std::function is used because the lambda calls itself by name, and it captures itself by
  // reference for that.
  std::function<void(const std::string&, TWinControl*)> build = [&](const std::string& parent, TWinControl* into) {
    for (const Entry& e : kPanels) {
      if (e.parent != parent) continue;
      auto* p = new TPanel(&built);
      p->SetName(e.name);
      // The parent is set before any entry, so each setter that follows aligns against the real
      // container. The loader's side differs in that alignment waits.
      p->SetParent(into);
      if (e.alignFirst) p->SetAlign(e.align);
      if (e.top) p->SetTop(e.top);
      if (e.width) p->SetWidth(e.width);
      if (e.height) p->SetHeight(e.height);
      // Setting Align before or after the sizes must mirror what the text lists for this row;
      // otherwise the two layouts would be made from different input.
      if (!e.alignFirst) p->SetAlign(e.align);
      // Children are made after the panel's own entries, in the same order as the nested text
      // gives them.
      build(e.name, p);
    }
  };
  build("", &built);
  for (const Entry& e : kPanels) {
    // Nested panels are found from the form itself, because on both sides the form owns them
    // whatever their parent is.
    auto* a = dynamic_cast<TControl*>(loaded->FindComponent(e.name));
    auto* b = dynamic_cast<TControl*>(built.FindComponent(e.name));
    ASSERT_TRUE(a && b) << e.name;
    EXPECT_EQ(a->BoundsRect(), b->BoundsRect()) << e.name;
  }
  auto again = std::make_unique<TForm>(nullptr);
  // The written text holds the final positions and not the original entries, so this checks that a
  // finished layout is stable when it is aligned again.
  ReadComponentFromBytes(again.get(), Bytes(WriteComponentText(loaded.get())));
  for (const Entry& e : kPanels)
    EXPECT_EQ(dynamic_cast<TControl*>(again->FindComponent(e.name))->BoundsRect(),
              dynamic_cast<TControl*>(loaded->FindComponent(e.name))->BoundsRect())
        << e.name;
}

// A binary description behind a resource header loads like the bare one; byte strings reach
// the components as UTF-8 whichever form carried them.
TEST_F(Loader, ResourceHeaderBinariesLoadAndByteStringsArriveAsUtf8) {
  // The same word is given twice: once with #233, the single code 0xE9, and once as the two UTF-8
  // bytes C3 A9. Both captions have to arrive as C3 A9.
  const std::string text =
      "object Form1: TForm\n  Caption = 'caf'#233\n  object Panel1: TPanel\n    Caption = 'caf\xC3\xA9'\n  end\nend\n";
  const std::vector<std::uint8_t> bin = dfm::ObjectTextToBinary(text);
  const std::vector<std::uint8_t> file = dfm::withResourceHeader(bin, "TForm");
  // Three carriers of one description: the text itself, its binary form, and the binary form
  // behind a header. The reader is not told which it gets and must recognise each from the bytes.
  for (const auto& bytes : {std::vector<std::uint8_t>(text.begin(), text.end()), bin, file}) {
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentFromBytes(form.get(), bytes);
    EXPECT_EQ(form->Caption(), "caf\xC3\xA9");
    ASSERT_NE(form->FindComponent("Panel1"), nullptr);
    EXPECT_EQ(dynamic_cast<TPanel*>(form->FindComponent("Panel1"))->Caption(), "caf\xC3\xA9");
  }
  std::vector<std::uint8_t> cut = file;
  // Dropping a single byte at the end leaves the header readable, so the error has to name the
  // format that was recognised and not fall back to another one.
  cut.pop_back();
  auto form = std::make_unique<TForm>(nullptr);
  try {
    ReadComponentFromBytes(form.get(), cut);
    ADD_FAILURE() << "no error";
  } catch (const dfm::ParseError& e) {
    // Calling rfind with position 0 tests whether the message begins with this text. The offset
    // that follows is left out of the comparison.
    EXPECT_EQ(std::string(e.what()).rfind("read as binary with resource header: offset ", 0), 0u) << e.what();
  }
}
