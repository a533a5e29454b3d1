// Date arithmetic: day numbers and dates both ways across the whole range, times to the
// millisecond, weekdays, month steps, formats, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vcl/comctrls.h"

using namespace vcl;

// Each row is checked three ways: date to number, number to date, and number to weekday. The rows
// sit at the ends of the range and where the sign or a leap day could slip.
TEST(DateUtils, DayNumbersAndDatesBothWays) {
  const struct {
    // Whole days counted from 1899-12-30, negative before it.
    double serial;
    // dow runs from 1 for Sunday to 7 for Saturday.
    int y, m, d, dow;
  } cases[] = {
      {0, 1899, 12, 30, 7},      {1, 1899, 12, 31, 1},      {2, 1900, 1, 1, 2},
      {60, 1900, 2, 28, 4},      {61, 1900, 3, 1, 5},       {36526, 2000, 1, 1, 7},
      {36585, 2000, 2, 29, 3},   {40273, 2010, 4, 5, 2},    {-693593, 1, 1, 1, 2},
      {2958465, 9999, 12, 31, 6}, {-1, 1899, 12, 29, 6},    {46387, 2026, 12, 31, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    int y = 0, m = 0, d = 0;
    // The added time must not move the date. Below zero this means cutting toward zero: -1 with
    // 0.75 is -1.75 and still December 29, where rounding down would give -2.
    DecodeDate(CombineDateTime(c.serial, 0.75), y, m, d);
    // Packs the date into one number, so 2010-04-05 compares as 20100405.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.serial;
    EXPECT_EQ(DayOfWeek(c.serial), c.dow) << c.serial;
  }
  // Every day of the range goes there and back (a few million: cheap).
  for (double n = -693593; n <= 2958465; n += 1) {
    int y = 0, m = 0, d = 0;
    DecodeDate(n, y, m, d);
    // ASSERT stops at the first bad day instead of printing millions of failures.
    ASSERT_EQ(EncodeDate(y, m, d), n);
  }
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST(DateUtils, TimesToTheMillisecondAndNegativeDays) {
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(0.547337048607005300, h, m, s, ms);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{13, 8, 9, 921}));
  // This is less than a thousandth of a millisecond short of midnight, so rounding to the nearest
  // millisecond would give 24:00.
  DecodeTime(0.99999999999, h, m, s, ms);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{23, 59, 59, 999})) << "never rounded into tomorrow";
  // A negative value's fraction is its time without the sign: -1.25 is Dec 29, 06:00.
  DecodeTime(-1.25, h, m, s, ms);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(CombineDateTime(-1, 0.25), -1.25);
  EXPECT_EQ(CombineDateTime(EncodeDate(2026, 1, 1), 0.25), 46023.25);
  EXPECT_EQ(FormatDateTime("yyyy-MM-dd HH:mm", -1.25), "1899-12-29 06:00");
}

TEST(DateUtils, MonthStepsAndFormats) {
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
  // Thirteen months back from March 2024 is February 2023. Day 31 is held to 28, and the half day
  // is kept.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31) + 0.5, -13), EncodeDate(2023, 2, 28) + 0.5);
  EXPECT_EQ(IncMonth(EncodeDate(9999, 12, 1), 5), EncodeDate(9999, 12, 1)) << "held at the end of the range";
  // Single digits and the hour after midnight make the formats differ: h gives 12 where HH gives
  // 00.
  const TDateTime v = EncodeDate(2026, 3, 9) + EncodeTime(0, 5, 7, 0);
  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"M/d/yyyy", "3/9/2026"},
      {"dddd, MMMM d, yyyy", "Monday, March 9, 2026"},
      {"ddd dd MMM yy", "Mon 09 Mar 26"},
      {"h:mm:ss tt", "12:05:07 AM"},
      {"HH'h'mm t", "00h05 A"},
      {"'it''s' d", "it's 9"},
      {"'open", "open"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, v), c.text) << c.format;
}

TEST(DateUtils, RefusesWhatIsNoDate) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  int y = 0, m = 0, d = 0;
  // The last two values are one day past each end of the range.
  for (double bad : {nan, inf, -inf, 1e300, -1e300, 2958466.0, -693594.0}) {
    EXPECT_FALSE(IsValidDateTime(bad)) << bad;
    EXPECT_THROW(DecodeDate(bad, y, m, d), EConvertError) << bad;
    // d is passed twice only to fill the parameters, as the call has to throw.
    EXPECT_THROW(DecodeTime(bad, y, m, d, d), EConvertError) << bad;
    EXPECT_THROW(DayOfWeek(bad), EConvertError) << bad;
    EXPECT_THROW(FormatDateTime("d", bad), EConvertError) << bad;
  }
  TDateTime r = 0;
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, r));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, r));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, r));
  EXPECT_THROW(EncodeDate(2026, 13, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, -1), EConvertError);
}
