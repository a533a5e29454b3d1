// The date controls in form descriptions: their values written exactly as the classic
// designer writes them and read back byte for byte (text -> binary -> text), the fields and
// handlers bound, and dates that are no dates refused with a clear error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// Takes the date-time picker and the month calendar through form text and binary. RegisterDates
// makes the form class and its two handlers known before anything is read. One test compares kForm
// with what two forms write after reading it, one checks the lines of a picker built in code, and
// one feeds in bad values, using WithPicker to wrap a property in a small form and ReadError to
// return the message. The view returned by Bytes does not keep the string alive.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The handlers do nothing; they exist so that the event lines in kForm have names to bind to.
// Their signatures must fit the events: OnGetMonthInfo passes the month and a bold mask by
// reference.
class TDates : public TForm {
  VCL_CLASS(TDates)
 public:
  explicit TDates(TComponent* o) : TForm(o) {}
  void PickerChanged(TObject*) {}
  void MonthInfo(TObject*, unsigned, unsigned&) {}
};

void RegisterDates() {
  RegisterVclClasses();
  RegisterClass<TDates, TForm>().Method(VCL_MEMBER(TDates, PickerChanged)).Method(VCL_MEMBER(TDates, MonthInfo));
}

// Every stored property of the two classes away from its default; the floats as the classic
// designer writes them, 18 decimals.
const char* const kForm = R"(object Dates: TDates
  Left = 0
  Top = 0
  Width = 408
  Height = 327
  Caption = 'Dates'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object When: TDateTimePicker
    Left = 8
    Top = 8
    Width = 186
    Height = 21
    Date = 46387.000000000000000000
    Time = 0.547337048607005300
    TabOrder = 0
    OnChange = PickerChanged
  end
  object Hour: TDateTimePicker
    Left = 8
    Top = 36
    Width = 120
    Height = 21
    CalAlignment = dtaRight
    CalColors.TitleBackColor = clMaroon
    Date = -53780.000000000000000000
    Format = 'HH:mm'
    Time = 0.750000000000000000
    ShowCheckbox = True
    Checked = False
    DateFormat = dfLong
    DateMode = dmUpDown
    Kind = dtkTime
    MaxDate = 2958465.000000000000000000
    MinDate = -53780.000000000000000000
    ParseInput = True
    TabOrder = 1
    OnCloseUp = PickerChanged
    OnDropDown = PickerChanged
  end
  object Month: TMonthCalendar
    Left = 200
    Top = 8
    Width = 191
    Height = 154
    CalColors.TrailingTextColor = clGray
    MultiSelect = True
    Date = 46380.000000000000000000
    EndDate = 46383.000000000000000000
    FirstDayOfWeek = dowMonday
    MaxSelectRange = 7
    ShowTodayCircle = False
    TabOrder = 2
    WeekNumbers = True
    OnChange = PickerChanged
    OnGetMonthInfo = MonthInfo
  end
end
)";

// Reads into a new form each time, so no case sees what an earlier one left behind. When nothing
// is thrown it returns "no error", which contains none of the expected messages, so the caller
// fails and prints it.
std::string ReadError(const std::string& text) {
  RegisterDates();
  TDates f(nullptr);
  try {
    ReadComponentFromBytes(&f, Bytes(text));
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// props must be whole lines, indented and ending in a newline, as the end line is put directly
// after them.
std::string WithPicker(const std::string& props) {
  return "object Dates: TDates\n  object P: TDateTimePicker\n" + props + "  end\nend\n";
}

}  // namespace

TEST(DateTimeStream, TextBinaryTextByteForByte) {
  RegisterDates();
  TDates a(nullptr), b(nullptr);
  ReadComponentFromBytes(&a, Bytes(kForm));
  // The floats are compared as text, so each must come back with all its 18 decimals.
  EXPECT_EQ(WriteComponentText(&a), kForm);
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), kForm);
  auto* when = dynamic_cast<TDateTimePicker*>(b.FindComponent("When"));
  ASSERT_TRUE(when);
  EXPECT_EQ(when->Date(), 46387.0);
  // At 46387 neighbouring doubles lie about 7e-12 apart, so a time taken back out of date plus
  // time would differ from the twelfth decimal or so. Date and Time therefore have to be kept
  // apart.
  EXPECT_EQ(when->Time(), 0.5473370486070053) << "kept exactly, not recomputed from the sum";
  EXPECT_TRUE(when->OnChange.Assigned());
  auto* hour = dynamic_cast<TDateTimePicker*>(b.FindComponent("Hour"));
  // 0.75 of a day is 18 hours. The date part is negative here, -53780, and must not disturb the
  // time.
  EXPECT_EQ(hour->Text(), "18:00");
  EXPECT_EQ(hour->CalColors()->TitleBackColor(), clMaroon);
  auto* month = dynamic_cast<TMonthCalendar*>(b.FindComponent("Month"));
  // 46380 to 46383 is four days, within the MaxSelectRange of 7.
  EXPECT_EQ(month->EndDate() - month->Date(), 3.0) << "MultiSelect comes first, so the range stands";
  EXPECT_TRUE(month->OnGetMonthInfo.Assigned());
  // The same through the converters alone.
  EXPECT_EQ(dfm::ObjectBinaryToText(dfm::ObjectTextToBinary(kForm)), kForm);
}

TEST(DateTimeStream, FreshControlsWriteOnlyTheirValue) {
  RegisterDates();
  TDates f(nullptr);
  f.SetName("Dates");
  auto* p = new TDateTimePicker(&f);
  p->SetName("P");
  p->SetParent(&f);
  // Set to fixed values so that the expected lines below do not depend on the day of the run. Both
  // are exact in binary, so all 18 decimals are known.
  p->SetDate(40273);
  p->SetTime(0.5);
  const std::string text = WriteComponentText(&f);
  // One unbroken piece from the object line to its end, so any further property written by the
  // picker breaks the match.
  EXPECT_NE(text.find("  object P: TDateTimePicker\n    Left = 0\n    Top = 0\n    Width = 186\n    Height = 21\n"
                      "    Date = 40273.000000000000000000\n    Time = 0.500000000000000000\n    TabOrder = 0\n  end\n"),
            std::string::npos)
      << text;
}

TEST(DateTimeStream, DatesThatAreNoDatesAreRefusedWithAClearError) {
  // Each case pairs a property line with the start of the message, which has to name the component
  // and the property. 3000000 lies above the 2958465 that kForm uses as MaxDate, and 1e400 is
  // beyond the range of a double, about 1.8e308.
  const struct {
    std::string props, says;
  } cases[] = {
      {"    Date = 3000000.0\n", "P.Date: invalid date"},
      {"    Date = -700000.0\n", "P.Date: invalid date"},
      {"    Date = 'tomorrow'\n", "P.Date: expected a number"},
      {"    Time = 1e400\n", "P.Time: invalid time"},
      {"    MinDate = 1e10\n", "P.MinDate: invalid MinDate"},
  };
  for (const auto& c : cases) {
    const std::string e = ReadError(WithPicker(c.props));
    EXPECT_NE(e.find(c.says), std::string::npos) << c.props << " -> " << e;
  }
  // A NaN has no text form; in the binary form it is an Extended with an all-ones exponent.
  std::vector<std::uint8_t> bin = dfm::ObjectTextToBinary(WithPicker("    Date = 1.0\n"));
  // The stored name as the binary has it: its length 4, the letters, and the byte in front of the
  // value. The literal is in two parts because D and a are hex digits, and \x04 would otherwise
  // swallow them.
  const std::string name = "\x04" "Date\x05";
  auto at = std::search(bin.begin(), bin.end(), name.begin(), name.end());
  // Must stop the test here: the copy below would otherwise write past the end of the vector.
  ASSERT_NE(at, bin.end());
  const std::uint8_t nan[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  // Overwrites the ten bytes of the value in place, so the length of the stream and everything
  // after it stay as they were.
  std::copy(std::begin(nan), std::end(nan), at + static_cast<std::ptrdiff_t>(name.size()));
  RegisterDates();
  TDates f(nullptr);
  try {
    ReadComponentFromBytes(&f, bin);
    ADD_FAILURE() << "a NaN date was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("invalid date"), std::string::npos) << e.what();
  }
  // A calendar's date outside its own limits is brought within them once read.
  RegisterDates();
  TDates g(nullptr);
  // Date comes before MinDate in this text, so 100 cannot be judged when it is read. The limit has
  // to be applied afterwards, and it gives 200 where the picker cases above give an error.
  ReadComponentFromBytes(&g, Bytes("object Dates: TDates\n  object C: TMonthCalendar\n    Date = 100.0\n"
                                   "    MinDate = 200.0\n  end\nend\n"));
  EXPECT_EQ(dynamic_cast<TMonthCalendar*>(g.FindComponent("C"))->Date(), 200.0);
}
