// The colour, font, find and replace dialogs, the application events, the notification-area
// icon and PNG pictures in descriptions: text, binary and text again byte for byte; and the
// sibling toolkit's own values dropped or mapped in its files only.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/appevnts.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/gfx/codecs.h"
#include "vcl/menus.h"
#include "vcl/pngimage.h"
#include "vcl/streaming/dialect.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// The span only points into s and copies nothing, so the string must outlive its use. A temporary
// is fine inside a single call, as in Bytes(kPickForm), because it lives until the full expression
// ends; storing the returned span would leave it dangling.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Root object for the round trip. Its handlers exist so that the event names in kPickForm have
// something to bind to, and their parameter lists follow the events they are assigned to: Applied
// for OnApply, Idle for OnIdle, Key for OnShortCut, Failed for OnException, Happened for the plain
// notifications.
class TPickForm : public TForm {
  VCL_CLASS(TPickForm)
 public:
  explicit TPickForm(TComponent* AOwner) : TForm(AOwner) {}
  void Happened(TObject*) { ++events; }
  void Applied(TObject*, std::uintptr_t) { ++events; }
  void Idle(TObject*, bool&) { ++events; }
  void Key(std::uint16_t, TShiftState, bool&) {}
  void Failed(TObject*, const std::exception&) {}
  int events = 0;
};

// Makes each handler findable by name, which turns a line such as OnClose = Happened into a method
// pointer on reading and back into that name on writing. A handler newly named in kPickForm has to
// be added here too.
void RegisterPickForm() {
  RegisterClass<TPickForm, TForm>()
      .Method(VCL_MEMBER(TPickForm, Happened))
      .Method(VCL_MEMBER(TPickForm, Applied))
      .Method(VCL_MEMBER(TPickForm, Idle))
      .Method(VCL_MEMBER(TPickForm, Key))
      .Method(VCL_MEMBER(TPickForm, Failed));
}

// Serves as both the input and the exact expected output, so property order, indentation and the
// final newline must be what the writer produces. The text starts right after the opening
// parenthesis, leaving no blank first line. TrayIcon1 names PopupMenu1 before that menu is
// declared, so the reference has to be resolved later in the load.
const char* const kPickForm = R"(object PickForm: TPickForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Pick'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object ColorDialog1: TColorDialog
    Ctl3D = False
    Color = clMaroon
    CustomColors.Strings = (
      'ColorA=FFFFFFFF'
      'ColorB=000080'
      'ColorP=C0C0C0')
    Options = [cdFullOpen, cdAnyColor]
    OnClose = Happened
    Left = 8
    Top = 8
  end
  object FontDialog1: TFontDialog
    HelpContext = 4
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    Device = fdBoth
    MinFontSize = 6
    MaxFontSize = 30
    Options = [fdEffects, fdFixedPitchOnly, fdLimitSize, fdApplyButton]
    OnApply = Applied
    Left = 40
    Top = 8
  end
  object FindDialog1: TFindDialog
    FindText = 'needle'
    Options = [frDown, frHideUpDown, frMatchCase]
    OnFind = Happened
    Left = 72
    Top = 8
  end
  object ReplaceDialog1: TReplaceDialog
    FindText = 'a'
    Options = []
    ReplaceText = 'b'
    OnFind = Happened
    OnReplace = Happened
    Left = 104
    Top = 8
  end
  object ApplicationEvents1: TApplicationEvents
    OnDeactivate = Happened
    OnException = Failed
    OnIdle = Idle
    OnShortCut = Key
    Left = 136
    Top = 8
  end
  object TrayIcon1: TTrayIcon
    Hint = 'Click to restore'
    BalloonHint = 'Done'
    BalloonTitle = 'Copy'
    BalloonFlags = bfWarning
    Icon.Data = {
      0000010001001010}
    PopupMenu = PopupMenu1
    Visible = True
    OnClick = Happened
    OnDblClick = Happened
    Left = 168
    Top = 8
  end
  object PopupMenu1: TPopupMenu
    Left = 200
    Top = 8
  end
end
)";

TEST(PickStreaming, DescriptionsTextBinaryTextByteForByte) {
  // Has to run before the first read, since the description names handlers of TPickForm.
  RegisterPickForm();
  TPickForm a(nullptr);
  ReadComponentFromBytes(&a, Bytes(kPickForm));
  EXPECT_EQ(WriteComponentText(&a), kPickForm);
  TPickForm b(nullptr);
  // The same reader takes text above and binary here. The checks that follow look at b, whose
  // values have passed through both formats.
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), kPickForm);

  auto* cd = static_cast<TColorDialog*>(b.FindComponent("ColorDialog1"));
  EXPECT_EQ(cd->Color(), clMaroon);
  // The letter after Color gives the slot, counted from A: ColorB is slot 1 and ColorP is slot 15.
  // The hex digits put blue first and red last, so 000080 is maroon and not navy.
  const auto custom = cd->CustomColorValues();
  EXPECT_EQ(custom[0], clWhite);  // FFFFFFFF: unset
  EXPECT_EQ(custom[1], clMaroon);
  EXPECT_EQ(custom[15], clSilver);
  EXPECT_EQ(custom[2], clWhite);  // not named
  auto* fd = static_cast<TFontDialog*>(b.FindComponent("FontDialog1"));
  EXPECT_EQ(fd->Font()->Name(), "Courier New");
  EXPECT_EQ(fd->Device(), fdBoth);
  auto* tray = static_cast<TTrayIcon*>(b.FindComponent("TrayIcon1"));
  // Both sides are looked up in b, which shows that the reference was bound to b's own menu and
  // not to the one in a.
  EXPECT_EQ(tray->PopupMenu(), b.FindComponent("PopupMenu1"));
  // Sixteen hex digits in the description make eight bytes.
  EXPECT_EQ(tray->Icon()->Data().size(), 8u);
  // The menu going takes the reference with it.
  delete tray->PopupMenu();
  EXPECT_EQ(tray->PopupMenu(), nullptr);

  // Fresh components store nothing but their place.
  TForm f(nullptr);
  new TColorDialog(&f);
  new TFontDialog(&f);
  new TFindDialog(&f);
  new TReplaceDialog(&f);
  new TApplicationEvents(&f);
  new TTrayIcon(&f);
  // None of the six components was given a position or any other value, so the loop below expects
  // an empty property list, without even Left and Top, for all but the font dialog.
  const dfm::Object desc = WriteComponent(&f);
  ASSERT_EQ(desc.children.size(), 6u);
  for (const dfm::Object& o : desc.children) {
    std::vector<std::string> names;
    for (const dfm::Property& p : o.properties) names.push_back(p.name);
    // The font dialog's font is always written, as the classic toolkit writes it.
    if (o.className == "TFontDialog")
      EXPECT_EQ(names, (std::vector<std::string>{"Font.Color", "Font.Height", "Font.Name", "Font.Style"}));
    else
      EXPECT_EQ(names, std::vector<std::string>{}) << o.className;
  }
}

// A 3 x 2 PNG made by the toolkit's own encoder: red, green, blue over white, grey, black.
std::vector<std::uint8_t> SmallPng() {
  gfx::Image img;
  img.width = 3;
  img.height = 2;
  // One 0xAARRGGBB value per pixel, row by row from the top. Index 4 is therefore x = 1, y = 1,
  // the grey pixel that the display test looks for.
  img.pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF808080u, 0xFF000000u};
  return gfx::encodePng(img);
}

// Two upper-case digits per byte, high half first: 0x4D gives 4D.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

// The picture's stored data: the class name as a short string, then for the sibling class
// the file's length, then the file.
std::vector<std::uint8_t> PictureData(const std::string& cls, const std::vector<std::uint8_t>& png, bool length) {
  std::vector<std::uint8_t> d;
  d.reserve(1 + cls.size() + 4 + png.size());
  // The name's length is stored in a single byte, so cls can have at most 255 characters.
  d.push_back(static_cast<std::uint8_t>(cls.size()));
  for (char c : cls) d.push_back(static_cast<std::uint8_t>(c));
  // The length takes four bytes, lowest first: 300, or 0x12C, would be stored as 2C 01 00 00.
  if (length)
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(png.size() >> (8 * i)));
  for (std::uint8_t b : png) d.push_back(b);
  return d;
}

TEST(PickStreaming, PngPicturesOfBothClassesKeepTheirBytesAndShow) {
  testing_support::HeadlessSession s;
  const std::vector<std::uint8_t> png = SmallPng();
  for (const auto& [cls, length] : {std::pair{std::string("TPngImage"), false}, {std::string("TPortableNetworkGraphic"), true}}) {
    SCOPED_TRACE(cls);
    const std::vector<std::uint8_t> data = PictureData(cls, png, length);
    const std::string text = "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 100\n  Height = 80\n"
                             "  object Image1: TImage\n    Left = 4\n    Top = 5\n    Width = 3\n    Height = 2\n"
                             "    Picture.Data = {" + Hex(data) + "}\n  end\nend\n";
    TForm* form = nullptr;
    Application->CreateForm(form);
    ReadComponentFromBytes(form, Bytes(text));
    auto* image = static_cast<TImage*>(form->FindComponent("Image1"));
    ASSERT_NE(image->Picture()->Graphic(), nullptr);
    EXPECT_EQ(image->Picture()->Graphic()->ClassName(), cls);
    EXPECT_EQ(image->Picture()->WriteData(), data);
    // Text, binary, text: the same.
    const std::string written = WriteComponentText(form);
    TForm again(nullptr);
    ReadComponentFromBytes(&again, WriteComponentBinary(form));
    // Compared with the first written text and not with the hand-made input, because the writer
    // starts the hex data on a line of its own while the input has it straight after the brace.
    EXPECT_EQ(WriteComponentText(&again), written);
    EXPECT_EQ(static_cast<TImage*>(again.FindComponent("Image1"))->Picture()->WriteData(), data);
    // Shown: the pixels where the image stands.
    form->Show();
    s.pump();
    // The image stands at (4, 5), so these three probes hit its pixels (0, 0), (2, 0) and (1, 1):
    // red, blue and grey. Swapped colour channels or swapped rows would show up here.
    EXPECT_EQ(testing_support::Pixel(form, 4, 5), 0xFF0000u);
    EXPECT_EQ(testing_support::Pixel(form, 6, 5), 0x0000FFu);
    EXPECT_EQ(testing_support::Pixel(form, 5, 6), 0x808080u);
    // Deleted inside the loop, so the next class starts without this form and the form is gone
    // before the session ends.
    delete form;
  }
}

TEST(PickStreaming, BadPngDataIsAClearError) {
  const std::vector<std::uint8_t> png = SmallPng();
  // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 30 bytes stop inside that
  // first chunk's checksum, before any pixel data.
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + 30);
  std::vector<std::uint8_t> lying = PictureData("TPortableNetworkGraphic", png, true);
  lying[24] = 0x7F;  // the length's top byte: far past the end
  const struct {
    const char* what;
    std::vector<std::uint8_t> data;
    // Only a fragment of the message, searched for in what(), so the rest of the wording can
    // change without breaking the test.
    const char* says;
  } cases[] = {
      {"a cut file", PictureData("TPngImage", cut, false), "Picture data:"},
      {"not a PNG", PictureData("TPngImage", {'B', 'M', 0, 0, 0, 0, 0, 0}, false), "not a PNG"},
      {"a length past the end", lying, "runs past the end"},
      {"no length", PictureData("TPortableNetworkGraphic", {}, false), "length is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new picture for each case, so the null check at the end speaks for this read alone: a
    // failed read must leave no graphic behind.
    TPicture p;
    try {
      p.ReadData(c.data);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.Graphic(), nullptr);
  }
}

TEST(PickStreaming, TheSiblingToolkitsValuesGoOrMapInItsFilesOnly) {
  const std::string text =
      "object F: TForm\n  Color = clForm\n  Position = poWorkAreaCenter\n"
      "  object O: TOpenDialog\n    Options = [ofHideReadOnly, ofViewDetail, ofEnableSizing]\n  end\n"
      "  object M: TMemo\n    ScrollBars = ssAutoBoth\n  end\n"
      "  object G: TStringGrid\n    Options = [goFixedVertLine, goSmoothScroll, goDblClickAutoSize]\n  end\n"
      "  object R: TReplaceDialog\n    Title = 'Swap'\n    Options = [frHideWholeWord, frHideEntireScope]\n  end\n"
      "  object D: TFontDialog\n    Font.Quality = fqDraft\n  end\nend\n";
  // Parsing to a tree checks no property values, which is why the sibling's names get this far and
  // can be edited before any component is built.
  dfm::Object tree = dfm::readText(text);
  std::map<std::string, int> notes;
  // Changes the tree in place and counts each change in notes: a dropped value under its own name,
  // a replaced one as "old as new". Font.Quality is counted under Font.
  dfm::DropSiblingDialect(tree, &notes);
  EXPECT_EQ(dfm::writeText(tree),
            "object F: TForm\n  Color = clBtnFace\n  Position = poScreenCenter\n"
            "  object O: TOpenDialog\n    Options = [ofHideReadOnly, ofEnableSizing]\n  end\n"
            "  object M: TMemo\n    ScrollBars = ssBoth\n  end\n"
            "  object G: TStringGrid\n    Options = [goFixedVertLine]\n  end\n"
            "  object R: TReplaceDialog\n    Options = [frHideWholeWord]\n  end\n  object D: TFontDialog\n  end\nend\n");
  // Whole maps are compared, so an unexpected extra note fails as well as a missing one.
  EXPECT_EQ(notes, (std::map<std::string, int>{{"Font", 1},
                                               {"Title", 1},
                                               {"clForm as clBtnFace", 1},
                                               {"frHideEntireScope", 1},
                                               {"goDblClickAutoSize", 1},
                                               {"goSmoothScroll", 1},
                                               {"ofViewDetail", 1},
                                               {"poWorkAreaCenter as poScreenCenter", 1},
                                               {"ssAutoBoth as ssBoth", 1}}));
  // Loaded strictly, as a .dfm is, the same values still stop the file.
  for (const char* bad : {"  object O: TOpenDialog\n    Options = [ofViewDetail]\n  end\n",
                          "  object M: TMemo\n    ScrollBars = ssAutoBoth\n  end\n", "  Color = clForm\n"}) {
    SCOPED_TRACE(bad);
    TForm f(nullptr);
    // The tree is not run through DropSiblingDialect here, so the reader meets the unknown names
    // itself and must throw. Each fragment goes inside the form's object, and the last one sets a
    // property of the form itself.
    EXPECT_THROW(ReadComponentFromBytes(&f, Bytes(std::string("object F: TForm\n") + bad + "end\n")), std::exception);
  }
}

}  // namespace
