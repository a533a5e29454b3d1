// The component in form descriptions: its published list, loading, and writing.
#include <string_view>

#include "outbox_support.h"
#include "vcl/streaming/loader.h"
#include "vcl/streaming/registry.h"

using namespace vcl;
using namespace outbox_test;

namespace {

// A host form with the two handlers a description binds by name.
class TLoadForm : public TForm {
  VCL_CLASS(TLoadForm)
 public:
  explicit TLoadForm(TComponent* owner) : TForm(owner) {}
  // Loading fills this through the field registered under the same name, so a test checks it for
  // null before using it.
  TOutBox* OutBox1 = nullptr;
  std::vector<std::pair<int, int>> resizes;
  std::vector<int> changes;
  void OutBox1Resize(TObject*, int a, int b) { resizes.push_back({a, b}); }
  void OutBox1ChangePage(TObject*, int page) { changes.push_back(page); }
};

// SetUp calls this before each test, but the class registry outlives a test, so the static flag
// lets only the first call register the class.
void RegisterLoadForm() {
  static bool done = false;
  if (done) return;
  done = true;
  // The strings are the names a description uses: the class after the colon, the object's name for
  // the field, and the handler names on the right of the event entries. They must match the text
  // built by Description.
  RegisterClass<TLoadForm, TForm>()
      .Field("OutBox1", &TLoadForm::OutBox1)
      .Method("OutBox1Resize", &TLoadForm::OutBox1Resize)
      .Method("OutBox1ChangePage", &TLoadForm::OutBox1ChangePage);
}

// The component's entries as the demo's description holds them, with `extra` lines added
// and the entry named `drop` left out.
std::string Description(std::string_view drop = {}, std::string_view extra = {}) {
  // The order matters. OnResize stands ahead of Disposizione and Dimensione_Sx, so the handler is
  // already bound when those two setters report.
  const char* entries[] = {"Left = 0",          "Top = 41",
                           "Width = 601",       "Height = 395",
                           "Align = alClient",  "Caption = 'OutBox1'",
                           "ParentColor = True", "TabOrder = 0",
                           "OnResize = OutBox1Resize", "OnChangePage = OutBox1ChangePage",
                           "CurrentPage = -1",  "PaginaAltezza = 93",
                           "Disposizione = Verticale", "Dimensione_Sx = 100"};
  std::string s = "object LoadForm: TLoadForm\n  Left = 147\n  Top = 120\n  Width = 435\n  Height = 300\n"
                  "  Caption = 'Form1'\n  object OutBox1: TOutBox\n";
  // The space added to `drop` makes the whole entry name match, not just its start: "Pagina" would
  // leave out nothing, while "PaginaAltezza" compares 14 characters and leaves out just that
  // entry.
  for (std::string_view e : entries)
    if (drop.empty() || e.substr(0, drop.size() + 1) != std::string(drop) + " ") s += "    " + std::string(e) + "\n";
  // The extra entry goes last, after Dimensione_Sx, and not into the place of the dropped one, so
  // its setter runs after the others.
  if (!extra.empty()) s += "    " + std::string(extra) + "\n";
  s += "  end\nend\n";
  return s;
}

// Reads into a form the caller has already constructed. The span is a view of the characters
// without the terminating null, so `text` has to live until the call returns.
void Load(TLoadForm& form, const std::string& text) {
  ReadComponentFromBytes(&form, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The session is a member, so it exists before a test body makes its first form and is destroyed
// after the last local form is gone.
struct Loading : ::testing::Test {
  void SetUp() override { RegisterLoadForm(); }
  testing_support::HeadlessSession session;
};

}  // namespace

TEST_F(Loading, ThePublishedListIsThePanelsWithTheComponentsOwnOnResizeThenItsSixEntries) {
  const TClassInfo* info = FindClassInfo("TOutBox");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->CanCreate());
  // The panel's classic list (TPanel itself adds the layout entries in their places).
  const TClassInfo* panel = FindClassInfo("TCustomPanel");
  const auto& props = info->Properties();
  // Both sizes are asserted, not just expected, because the checks below index up to props[50]: 45
  // entries of the panel plus 6 of the component make 51.
  ASSERT_EQ(props.size(), 51u);
  ASSERT_EQ(panel->Properties().size(), 45u);
  for (std::size_t i = 0; i < 45; ++i) {
    SCOPED_TRACE(props[i]->name);
    EXPECT_EQ(props[i]->name, panel->Properties()[i]->name);
  }
  EXPECT_EQ(props[42]->name, "OnMouseUp");
  EXPECT_EQ(props[43]->name, "OnResize");
  // The name alone would match the panel's entry too; the event type shows that the component's
  // own OnResize has taken over position 43.
  EXPECT_EQ(props[43]->eventType, std::type_index(typeid(TProcedureResizePage)));
  EXPECT_EQ(props[44]->name, "OnStartDrag");
  struct Entry {
    const char* name;
    TPropKind kind;
    bool hasDefault;
    // Read only when hasDefault is true; the zeros in the other rows are fillers.
    long long def;
  } own[] = {{"OnChangePage", TPropKind::Event, false, 0},   {"CurrentPage", TPropKind::Integer, false, 0},
             {"PaginaLarghezza", TPropKind::Integer, true, 66}, {"PaginaAltezza", TPropKind::Integer, true, 92},
             {"Disposizione", TPropKind::Enumeration, false, 0}, {"Dimensione_Sx", TPropKind::Integer, false, 0}};
  // Entry i of the table is at 45 + i, so OnChangePage is props[45] and Dimensione_Sx is
  // props[50].
  for (std::size_t i = 0; i < 6; ++i) {
    const TPropInfo* p = props[45 + i];
    SCOPED_TRACE(own[i].name);
    EXPECT_EQ(p->name, own[i].name);
    EXPECT_EQ(p->kind, own[i].kind);
    EXPECT_EQ(p->ordDefault.has, own[i].hasDefault);
    if (own[i].hasDefault) {
      EXPECT_EQ(p->ordDefault.value, own[i].def);
    }
  }
  EXPECT_EQ(props[45]->eventType, std::type_index(typeid(TProcedureChangePage)));
  // props[49] is Disposizione. These are the identifiers a description may use for it, in the
  // order of the enumeration.
  EXPECT_EQ(props[49]->idents, (std::vector<std::string>{"Verticale", "Orizzontale", "Nessuna"}));
}

TEST_F(Loading, TheDemosEntriesCallOnResizeTwiceAndNeverOnChangePage) {
  TLoadForm form(nullptr);
  Load(form, Description());
  ASSERT_NE(form.OutBox1, nullptr);
  TOutBox* box = form.OutBox1;
  EXPECT_EQ(box->Owner(), &form);
  EXPECT_EQ(box->Parent(), &form);
  EXPECT_EQ(form.resizes.size(), 2u);  // Disposizione, then Dimensione_Sx
  // OnChangePage is bound before CurrentPage = -1 is read, but no page has that number, and with a
  // strip showing such a value is stored without a report.
  EXPECT_TRUE(form.changes.empty());
  EXPECT_EQ(box->CurrentPage(), -1);
  EXPECT_EQ(box->PaginaLarghezza(), 66);  // not in the description
  EXPECT_EQ(box->PaginaAltezza(), 93);
  EXPECT_EQ(box->Disposizione(), Verticale);
  EXPECT_EQ(box->Dimensione_Sx(), 100);
  EXPECT_EQ(box->Caption(), "OutBox1");
  EXPECT_EQ(box->Align(), alClient);
  EXPECT_TRUE(box->OnResize.Assigned());
  EXPECT_EQ(box->OnResize.MethodName(), "OutBox1Resize");
  EXPECT_TRUE(box->OnChangePage.Assigned());
  // The component's OnResize hides the one inherited from TControl. The cast reaches the inherited
  // one, which the description must have left unbound.
  EXPECT_FALSE(static_cast<TControl*>(box)->OnResize.Assigned());

  // Running: the component's own size changes report nothing; its setters report.
  form.Show();
  session.pump();
  session.resize(&form, 500, 400);
  EXPECT_EQ(form.resizes.size(), 2u);
  box->SetDimensione_Sx(120);
  ASSERT_EQ(form.resizes.size(), 3u);
  // The first number is the new size less 2, 120 - 2 = 118; the second is the form's new width
  // less 124, 500 - 124 = 376.
  EXPECT_EQ(form.resizes.back(), std::make_pair(118, 500 - 124));
  // The picture is a temporary that dies at the end of this statement. The first page added
  // becomes current at once, so 1 is reported without pumping messages.
  box->AddPage(PagePicture().get());
  EXPECT_EQ(form.changes, std::vector<int>{1});
}

TEST_F(Loading, AbsentPageSizesKeepTheConstructorsValues) {
  // Each row drops one entry, adds another, or replaces one by doing both. An empty `drop` keeps
  // the whole list, so the second row still loads PaginaAltezza = 93.
  struct Case {
    const char* drop;
    const char* extra;
    int larghezza, altezza;
  } cases[] = {
      {"PaginaAltezza", "", 66, 93},  // not the stored default 92
      {"", "PaginaLarghezza = 51", 51, 93},
      {"PaginaAltezza", "PaginaAltezza = 92", 66, 92},
      {"PaginaAltezza", "PaginaAltezza = 0", 66, 3},  // through the setter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drop) + " / " + c.extra);
    TLoadForm form(nullptr);
    Load(form, Description(c.drop, c.extra));
    ASSERT_NE(form.OutBox1, nullptr);
    EXPECT_EQ(form.OutBox1->PaginaLarghezza(), c.larghezza);
    EXPECT_EQ(form.OutBox1->PaginaAltezza(), c.altezza);
  }
}

TEST_F(Loading, WithoutOnResizeNothingIsReportedAndAnUnknownArrangementIsRefused) {
  {
    TLoadForm form(nullptr);
    Load(form, Description("OnResize"));
    EXPECT_TRUE(form.resizes.empty());
    EXPECT_FALSE(form.OutBox1->OnResize.Assigned());
  }
  TLoadForm form(nullptr);
  // The valid entry is dropped first, so the unknown identifier is the only value given for
  // Disposizione.
  EXPECT_THROW(Load(form, Description("Disposizione", "Disposizione = Diagonale")), EReadError);
}

TEST_F(Loading, AFreshComponentIsWrittenWithPaginaAltezza93AndWithoutPaginaLarghezza) {
  TLoadForm form(nullptr);
  form.SetName("LoadForm");
  auto* box = new TOutBox(&form);
  box->SetName("OutBox1");
  box->SetParent(&form);
  const std::string text = WriteComponentText(&form);
  // An entry is left out when its value equals the stored default. The constructor's 93 differs
  // from the default 92 and is written; PaginaLarghezza is 66, equal to its default, and is not.
  EXPECT_NE(text.find("PaginaAltezza = 93\n"), std::string::npos) << text;
  // CurrentPage, Disposizione and Dimensione_Sx have no stored default, so they are written even
  // with the constructor's values.
  EXPECT_NE(text.find("CurrentPage = -1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Disposizione = Verticale\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Dimensione_Sx = 100\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Align = alClient\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ParentColor = True\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("PaginaLarghezza"), std::string::npos) << text;
  EXPECT_EQ(text.find("OnResize"), std::string::npos) << text;  // unassigned events are left out
  // The entries keep the published order.
  EXPECT_LT(text.find("CurrentPage"), text.find("PaginaAltezza"));
  EXPECT_LT(text.find("PaginaAltezza"), text.find("Disposizione"));
  EXPECT_LT(text.find("Disposizione"), text.find("Dimensione_Sx"));

  // With PaginaAltezza at the stored default 92 the entry is left out, so it loads as 93;
  // the handlers are written by their names, OnResize in the panel's place.
  box->SetPaginaAltezza(92);
  box->SetPaginaLarghezza(51);
  box->SetDisposizione(Orizzontale);
  // The writer can put these events down by name because both methods are registered for
  // TLoadForm.
  box->OnResize = MakeEvent(&form, &TLoadForm::OutBox1Resize);
  box->OnChangePage = MakeEvent(&form, &TLoadForm::OutBox1ChangePage);
  const std::string again = WriteComponentText(&form);
  EXPECT_EQ(again.find("PaginaAltezza"), std::string::npos) << again;
  EXPECT_NE(again.find("PaginaLarghezza = 51\n"), std::string::npos) << again;
  EXPECT_NE(again.find("OnResize = OutBox1Resize\n"), std::string::npos) << again;
  EXPECT_LT(again.find("OnResize"), again.find("OnChangePage"));
  // The text in `again` no longer needs the component. The form's field is cleared by hand so that
  // it does not keep a pointer to the deleted object.
  delete box;
  form.OutBox1 = nullptr;

  TLoadForm copy(nullptr);
  Load(copy, again);
  ASSERT_NE(copy.OutBox1, nullptr);
  EXPECT_EQ(copy.OutBox1->PaginaAltezza(), 93);
  EXPECT_EQ(copy.OutBox1->PaginaLarghezza(), 51);
  EXPECT_EQ(copy.OutBox1->Disposizione(), Orizzontale);
  // The written order puts OnResize ahead of Disposizione and Dimensione_Sx, so the copy hears
  // both setters, as with the demo's description.
  EXPECT_EQ(copy.resizes.size(), 2u);
  EXPECT_TRUE(copy.changes.empty());
}

// Controls a description places inside the component keep their tab order through any
// number of reads and writes; the component's own boxes take no place in it.
TEST_F(Loading, ChildrenKeepTheirTabOrderThroughReadsAndWrites) {
  std::string text =
      "object LoadForm: TLoadForm\n"
      "  object OutBox1: TOutBox\n"
      "    object B1: TButton\n      TabOrder = 0\n    end\n"
      "    object B2: TButton\n      TabOrder = 1\n    end\n"
      "  end\n"
      "end\n";
  std::vector<std::string> written;
  // The first round reads the handwritten text and the next two read what the writer produced. The
  // first written text is therefore the baseline, not the handwritten one, which lacks entries the
  // writer adds.
  for (int round = 0; round < 3; ++round) {
    TLoadForm form(nullptr);
    Load(form, text);
    text = WriteComponentText(&form);
    written.push_back(text);
  }
  EXPECT_EQ(written[1], written[0]);
  EXPECT_EQ(written[2], written[0]);
  const std::size_t b2 = written[0].find("object B2: TButton\n");
  ASSERT_NE(b2, std::string::npos) << written[0];
  // Both searches start at B2. Equal positions mean that the first TabOrder entry found after it
  // is the one with the value 1.
  EXPECT_EQ(written[0].find("      TabOrder = ", b2), written[0].find("      TabOrder = 1\n", b2)) << written[0];
}
