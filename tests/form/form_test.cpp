// outbox-form's parts: ancestors and frames merged, hostile ancestry bounded, the pictures,
// the batch run's figures and the window through the message loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "form/ancestry.h"
#include "form/batch.h"
#include "form/inputs.h"
#include "form/loadform.h"
#include "form/render.h"
#include "form/viewer.h"
#include "headless.h"
#include "vcl/base/keys.h"
#include "vcl/comctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/placeholder.h"

namespace {

namespace fs = std::filesystem;
using namespace formview;
using vcl::TButton;
using vcl::TLabel;

const std::string kData = std::string(OUTBOX_TEST_DATA) + "/form";

// A fresh folder under the test output folder.
fs::path Scratch(const std::string& name) {
  fs::path p = fs::path(OUTBOX_TEST_OUT) / "form" / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::unique_ptr<LoadedForm> Open(const std::string& path, Catalog& catalog) {
  catalog.AddFile(path);
  Ancestry ancestry(catalog);
  return LoadForm(path, ancestry);
}

bool HasNote(const LoadedForm& f, const std::string& part) {
  for (const std::string& n : f.notes)
    if (n.find(part) != std::string::npos) return true;
  return false;
}

TEST(Ancestry, InheritedFormChangesItsAncestorAndAddsToIt) {
  // Once with the unit source naming the ancestor, once without it (found by the names the
  // form inherits).
  const fs::path bare = Scratch("bare");
  fs::copy_file(kData + "/base.dfm", bare / "base.dfm");
  fs::copy_file(kData + "/child.dfm", bare / "child.dfm");
  for (const std::string& path : {kData + "/child.dfm", (bare / "child.dfm").string()}) {
    SCOPED_TRACE(path);
    Catalog catalog;
    auto f = Open(path, catalog);
    EXPECT_EQ(f->className, "TChildForm");
    EXPECT_EQ(f->form->Caption(), "Child");
    EXPECT_EQ(f->form->Width(), 320);  // from the ancestor
    auto* title = dynamic_cast<TLabel*>(f->form->FindComponent("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Caption(), "Child title");
    EXPECT_EQ(title->Left(), 8);
    auto* ok = dynamic_cast<TButton*>(f->form->FindComponent("OkButton"));
    auto* extra = dynamic_cast<TButton*>(f->form->FindComponent("ExtraButton"));
    ASSERT_TRUE(ok && extra);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(extra->Left(), 100);
    EXPECT_EQ(f->realComponents, 3);
    EXPECT_EQ(f->placeholders, 0);
    EXPECT_TRUE(f->notes.empty()) << f->notes.front();
  }
}

TEST(Ancestry, FrameUsedInlineTwiceGetsItsContentsInEachPlace) {
  Catalog catalog;
  auto f = Open(kData + "/host.dfm", catalog);
  auto* home = dynamic_cast<vcl::TPlaceholderControl*>(f->form->FindComponent("Home"));
  auto* work = dynamic_cast<vcl::TPlaceholderControl*>(f->form->FindComponent("Work"));
  ASSERT_TRUE(home && work);
  EXPECT_EQ(home->StoredClass(), "TAddressFrame");
  EXPECT_TRUE(home->Container() && work->Container());  // drawn by their contents, not hatched
  EXPECT_EQ((std::array{home->Left(), home->Top(), home->Width(), home->Height()}), (std::array{8, 8, 150, 60}));
  EXPECT_EQ(work->Left(), 180);
  // The frame's components, once in each place; the second ones renamed, the override kept.
  auto* street = dynamic_cast<TLabel*>(f->form->FindComponent("Street"));
  auto* office = dynamic_cast<TLabel*>(f->form->FindComponent("Street_2"));
  ASSERT_TRUE(street && office);
  EXPECT_EQ(street->Parent(), home);
  EXPECT_EQ(street->Caption(), "Street");
  EXPECT_EQ(office->Parent(), work);
  EXPECT_EQ(office->Caption(), "Office");
  EXPECT_NE(f->form->FindComponent("Go_2"), nullptr);
  EXPECT_EQ(f->realComponents, 4);
  EXPECT_EQ(f->placeholders, 2);
  EXPECT_TRUE(HasNote(*f, "renamed"));
}

TEST(Ancestry, MissingCircularDeepAndExplodingAncestryIsBoundedWithANote) {
  const fs::path dir = Scratch("hostile");
  // A inherits B inherits A, named by their unit sources.
  Write(dir / "a.dfm", "inherited A: TA\n  Caption = 'A'\nend\n");
  Write(dir / "a.pas", "type TA = class(TB) end;\n");
  Write(dir / "b.dfm", "inherited B: TB\n  Caption = 'B'\nend\n");
  Write(dir / "b.pas", "type TB = class(TA) end;\n");
  // A chain of 40 forms, each inheriting the next.
  for (int i = 0; i < 40; ++i) {
    Write(dir / ("d" + std::to_string(i) + ".dfm"),
          "inherited D" + std::to_string(i) + ": TD" + std::to_string(i) + "\n  Tag = " + std::to_string(i) + "\nend\n");
    Write(dir / ("d" + std::to_string(i) + ".pas"),
          "TD" + std::to_string(i) + " = class(TD" + std::to_string(i + 1) + ")\n");
  }
  // Frames ten times inside frames, six deep: a million objects if nothing stopped it.
  for (int level = 0; level < 6; ++level) {
    std::string text = "object F" + std::to_string(level) + ": TF" + std::to_string(level) + "\n  Width = 10\n";
    for (int k = 0; level < 5 && k < 10; ++k)
      text += "  inline X" + std::to_string(k) + ": TF" + std::to_string(level + 1) + "\n  end\n";
    Write(dir / ("f" + std::to_string(level) + ".dfm"), text + "end\n");
  }
  std::string many = "object M: TM\n";
  for (std::size_t i = 0; i <= kMaxComponents; ++i) many += "  object C" + std::to_string(i) + ": TC\n  end\n";
  Write(dir / "many.dfm", many + "end\n");
  {
    Catalog catalog;
    try {
      Open((dir / "many.dfm").string(), catalog);
      ADD_FAILURE() << "a form of 20001 components is shown";
    } catch (const Refused& e) {
      EXPECT_STREQ(e.what(), "20001 components, more than the 20000 shown");
    }
  }
  Write(dir / "orphan.dfm", "inherited Orphan: TOrphan\n  inline Part: TNowhere\n  end\nend\n");
  struct Case {
    std::string file, note;
  } const cases[] = {
      {"a.dfm", "ancestors form a cycle (a.dfm -> b.dfm -> a.dfm)"},
      {"d0.dfm", "more than 16 ancestors"},
      {"f0.dfm", "would pass 10000 objects"},
      {"orphan.dfm", "TOrphan inherits from a form whose description is not found"},
      {"orphan.dfm", "Part: the frame TNowhere is not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Catalog catalog;
    auto f = Open((dir / c.file).string(), catalog);
    EXPECT_TRUE(HasNote(*f, c.note)) << (f->notes.empty() ? "no notes" : f->notes.front());
    EXPECT_LT(f->form->ComponentCount(), 200000);
  }
}

TEST(LoadForm, FilesOfEveryFormAndRefusedOnes) {
  const fs::path dir = Scratch("kinds");
  const std::string text = "object Form1: TForm1\n  Width = 200\n  Height = 100\n  object E: TNoSuchEdit\n    Left = 4\n"
                           "    Top = 4\n    Width = 80\n    Height = 21\n    BorderSpacing.Around = 6\n  end\nend\n";
  const std::vector<std::uint8_t> binary = vcl::dfm::ObjectTextToBinary(text);
  const std::vector<std::uint8_t> resource = vcl::dfm::withResourceHeader(binary, "TFORM1");
  Write(dir / "text.dfm", text);
  Write(dir / "sibling.lfm", text);
  Write(dir / "binary.dfm", std::string(binary.begin(), binary.end()));
  Write(dir / "resource.xfm", std::string(resource.begin(), resource.end()));
  Write(dir / "broken.dfm", "object Form1: TForm1\n  Width = \nend\n");
  struct Case {
    std::string file;
    vcl::dfm::Form format;
    int unknown;  // BorderSpacing.Around: unknown in the classic files, the sibling toolkit's in .lfm
  } const cases[] = {{"text.dfm", vcl::dfm::Form::Text, 1},
                     {"sibling.lfm", vcl::dfm::Form::Text, 0},
                     {"binary.dfm", vcl::dfm::Form::Binary, 1},
                     {"resource.xfm", vcl::dfm::Form::ResourceBinary, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Catalog catalog;
    auto f = Open((dir / c.file).string(), catalog);
    EXPECT_EQ(f->format, c.format);
    EXPECT_EQ(f->className, "TForm1");
    EXPECT_EQ(f->placeholders, 1);
    EXPECT_EQ(f->lenient.UnknownPropertyCount(), c.unknown);
    EXPECT_EQ(f->dialectProperties.size(), c.unknown ? 0u : 1u);
  }
  Catalog catalog;
  // A frame's own file: its size is its client size, shown without a window around it.
  auto frame = Open(kData + "/frame.dfm", catalog);
  EXPECT_TRUE(frame->frame);
  const PictureSize size = MeasureForm(*frame);
  EXPECT_EQ((std::array{size.width, size.height}), (std::array{150, 60}));
  EXPECT_EQ(RenderForm(*frame, 1).pixel(2, 2) & 0xFFFFFF, 0xC0C0C0u);  // no caption bar
  EXPECT_THROW(Open((dir / "broken.dfm").string(), catalog), Refused);
  EXPECT_THROW(Open((dir / "none.dfm").string(), catalog), Refused);
}

// The picture: the caption bar, a placeholder's hatching and label ground, the band.
TEST(RenderForm, PlaceholdersAreHatchedAndNonVisualComponentsListedBelow) {
  const fs::path dir = Scratch("render");
  Write(dir / "r.dfm", "object R: TR\n  Width = 200\n  Height = 150\n  Caption = 'R'\n"
                       "  object G: TGrid\n    Left = 20\n    Top = 30\n    Width = 100\n    Height = 60\n  end\n"
                       "  object T: TTimer\n    Left = 8\n    Top = 8\n  end\nend\n");
  Catalog catalog;
  auto f = Open((dir / "r.dfm").string(), catalog);
  ASSERT_EQ(f->band.size(), 1u);
  EXPECT_EQ(f->band[0].className, "TTimer");
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const gfx::Framebuffer fb = RenderForm(*f, scale);
    const PictureSize s = MeasureForm(*f);
    ASSERT_EQ(fb.width(), 200 * scale);
    ASSERT_EQ(fb.height(), (150 + 8 + kBandItemHeight + 4) * scale);
    EXPECT_EQ(s.formHeight, 150);
    auto at = [&](int x, int y) { return fb.pixel(x * scale, y * scale) & 0xFFFFFF; };
    EXPECT_EQ(at(10, 8), 0x000080u);  // the caption bar
    // The placeholder at client (20, 30): the client starts at (4, 23) in the picture.
    const int gx = 4 + 20, gy = 23 + 30;
    EXPECT_EQ(at(gx, gy + 30), 0x808080u);       // its frame
    int hatch = 0;
    for (int x = 1; x < 99; ++x) hatch += at(gx + x, gy + 40) == 0x808080u;
    EXPECT_GE(hatch, 10);  // one line every 8 pixels
    EXPECT_LE(hatch, 14);
    // The band below the form, white, with one raised box.
    EXPECT_EQ(at(100, 150 + 3), 0xFFFFFFu);
    EXPECT_EQ(at(4, 150 + 6), 0xFFFFFFu);  // the box's highlight ring
    EXPECT_EQ(at(4 + kBandItemWidth - 1, 150 + 6 + 10), 0x808080u);
  }
  // A form of a hundred thousand pixels a side is cut off.
  Write(dir / "huge.dfm", "object H: TH\n  Width = 100000\n  Height = 100000\nend\n");
  auto huge = Open((dir / "huge.dfm").string(), catalog);
  EXPECT_EQ(RenderForm(*huge, 4).width(), kMaxPictureSide * 4);
}

// A page control the toolkit lacks still shows its active page under a row of tabs.
TEST(RenderForm, PageControlShowsTheActivePage) {
  const fs::path dir = Scratch("pages");
  Write(dir / "p.dfm", "object P: TP\n  Width = 300\n  Height = 200\n"
                       "  object Book: TPageControl\n    Left = 10\n    Top = 10\n    Width = 200\n"
                       "    Height = 120\n    ActivePage = Two\n"
                       "    object One: TTabSheet\n      Caption = 'First'\n"
                       "      object L1: TLabel\n        Left = 4\n        Top = 4\n        Caption = 'one'\n      end\n"
                       "    end\n    object Two: TTabSheet\n      Caption = 'Second'\n"
                       "      object L2: TLabel\n        Left = 4\n        Top = 4\n        Caption = 'two'\n      end\n"
                       "    end\n  end\nend\n");
  Catalog catalog;
  auto f = Open((dir / "p.dfm").string(), catalog);
  auto* book = dynamic_cast<vcl::TPageControl*>(f->form->FindComponent("Book"));
  auto* one = dynamic_cast<vcl::TTabSheet*>(f->form->FindComponent("One"));
  auto* two = dynamic_cast<vcl::TTabSheet*>(f->form->FindComponent("Two"));
  ASSERT_TRUE(book && one && two) << "the real classes, no stand-ins";
  EXPECT_EQ(book->ActivePage(), two);
  EXPECT_FALSE(one->Visible());
  EXPECT_TRUE(two->Visible());
  EXPECT_EQ((std::array{two->Left(), two->Top(), two->Width(), two->Height()}), (std::array{4, 24, 192, 92}));
  const gfx::Framebuffer fb = RenderForm(*f, 1);
  const int bx = 4 + 10, by = 23 + 10;  // the page control in the picture
  const vcl::TRect first = book->TabRect(0), second = book->TabRect(1);
  EXPECT_EQ(fb.pixel(bx + first.Left, by + 10) & 0xFFFFFF, 0xFFFFFFu);      // the first tab's left edge
  EXPECT_EQ(fb.pixel(bx + second.Left + 10, by) & 0xFFFFFF, 0xFFFFFFu);    // the active tab stands out
  EXPECT_EQ(fb.pixel(bx + first.Left + 10, by) & 0xFFFFFF, 0xC0C0C0u);     // the other one does not
  EXPECT_EQ(fb.pixel(bx + 100, by + 60) & 0xFFFFFF, 0xC0C0C0u);            // the page, not hatched
  // The active page's label is drawn; the hidden page's is not.
  int dark = 0;
  for (int y = by + 24 + 4; y < by + 24 + 4 + 14; ++y)
    for (int x = bx + 4 + 4; x < bx + 4 + 30; ++x) dark += (fb.pixel(x, y) & 0xFFFFFF) < 0x404040;
  EXPECT_GT(dark, 5);
}

TEST(Batch, WritesOnePictureAFormAndCountsWhatItFound) {
  const fs::path out = Scratch("batch");
  Catalog catalog;
  std::vector<std::string> problems;
  const std::vector<Input> inputs = CollectInputs({kData, kData + "/none.dfm"}, catalog, problems);
  ASSERT_EQ(inputs.size(), 5u);  // the four fixtures in name order, then the missing one
  EXPECT_EQ(inputs[0].label, "base.dfm");
  Ancestry ancestry(catalog);
  Summary summary;
  ASSERT_TRUE(RunBatch(inputs, ancestry, {(out / "png").string(), 1}, summary, "test"));
  EXPECT_EQ(summary.FormsShown(), 4);
  EXPECT_EQ(summary.FilesRefused(), 1);
  EXPECT_EQ(summary.RealComponents(), 2 + 3 + 2 + 4);
  EXPECT_EQ(summary.Placeholders(), 2);
  for (const char* png : {"base.png", "child.png", "frame.png", "host.png"})
    EXPECT_TRUE(fs::is_regular_file(out / "png" / png)) << png;
  const std::string text = summary.Text();
  EXPECT_NE(text.find("forms shown: 4 of 5 files\n"), std::string::npos) << text;
  EXPECT_NE(text.find("components: 11 real, 2 placeholders\n"), std::string::npos) << text;
  EXPECT_NE(text.find("none.dfm: cannot open"), std::string::npos) << text;
  const std::string json = summary.Json();
  EXPECT_NE(json.find("\"TAddressFrame\": 2"), std::string::npos) << json;
  EXPECT_NE(json.find("\"TabOrder\": 2"), std::string::npos) << json;  // the frames' own TabOrder
}

// The window: the first form at once, thumbnails in idle time, pages by mouse and keys.
TEST(Viewer, ShowsTheFirstFormAtOnceAndTheRestAsThumbnailsWhenIdle) {
  testing_support::HeadlessSession session;
  Catalog catalog;
  std::vector<std::string> problems;
  std::vector<Input> inputs = CollectInputs({kData}, catalog, problems);
  Ancestry ancestry(catalog);
  auto* viewer = new TFormViewer(vcl::Application);
  viewer->Open(inputs, &ancestry, {});
  viewer->Show();
  session.pump();  // messages and paints, no idle time
  EXPECT_EQ(viewer->Page(), 1);
  EXPECT_EQ(viewer->ThumbnailsDone(), 1);
  EXPECT_NE(viewer->StatusText().find("Form 1 of 4 \xE2\x80\x94 base.dfm   2 real, 0 placeholders"), std::string::npos)
      << viewer->StatusText();
  EXPECT_EQ(viewer->PageImage->Width(), 320);
  while (vcl::Application->HandleMessage(false)) {
  }
  EXPECT_EQ(viewer->ThumbnailsDone(), 4);
  EXPECT_EQ(testing_support::DamageCheck(viewer, "form-viewer"), "");

  session.key(viewer, vcl::VK_NEXT);
  EXPECT_EQ(viewer->Page(), 2);
  EXPECT_EQ(viewer->OutBox->CurrentPage(), 2);
  session.key(viewer, vcl::VK_END);
  EXPECT_EQ(viewer->Page(), 4);
  EXPECT_NE(viewer->StatusText().find("host.dfm   4 real, 2 placeholders"), std::string::npos) << viewer->StatusText();
  // A click on the second thumbnail.
  vcl::TControl* thumb2 = nullptr;
  int seen = 0;
  for (int i = 0; i < viewer->OutBox->ComponentCount(); ++i)
    if (auto* img = dynamic_cast<vcl::TImage*>(viewer->OutBox->Components(i)); img && ++seen == 2) thumb2 = img;
  ASSERT_NE(thumb2, nullptr);
  const gfx::Point o = thumb2->Parent()->ClientOriginInForm();
  session.click(viewer, o.x + thumb2->Left() + 5, o.y + thumb2->Top() + 5);
  EXPECT_EQ(viewer->Page(), 2);
  EXPECT_EQ(testing_support::DamageCheck(viewer, "form-viewer-2"), "");
  testing_support::SavePng(viewer, "form-viewer");
  delete viewer;
}

}  // namespace
