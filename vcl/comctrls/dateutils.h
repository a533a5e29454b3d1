#pragma once
// Dates and times as the classic toolkit keeps them: a TDateTime is a double counting days
// since 1899-12-30 (day 0), its fraction the time of day (0.5 is noon). A negative value's
// whole part is the day and its fraction, taken without its sign, the time (-1.25 is
// 1899-12-29 06:00). Valid dates run from 0001-01-01 to 9999-12-31; the Encode and Decode
// functions refuse anything else, NaN and infinities included, with an EConvertError.
//
// Also the names and formats the date controls show, in a settings object of our own
// (FormatSettings) whose defaults are English and never depend on the machine.
#include <array>
#include <cstdint>
#include <string>

#include "vcl/classes.h"

namespace vcl {

using TDateTime = double;

inline constexpr double kMinDateTime = -693593.0;              // 0001-01-01 00:00
inline constexpr double kMaxDateTime = 2958465.99999999;       // 9999-12-31 23:59:59.999
inline constexpr std::int64_t kMSecsPerDay = 86400000;

bool IsLeapYear(int Year);
// 1..31; 0 for a month or year out of range.
int DaysInMonth(int Year, int Month);
// Whether a value is a date the functions below accept (finite, 0001-01-01 to 9999-12-31).
bool IsValidDateTime(double Value);

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result);
TDateTime EncodeDate(int Year, int Month, int Day);
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
// The time of day to the nearest millisecond (never rounded up into the next day).
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
// 1 for Sunday to 7 for Saturday.
int DayOfWeek(TDateTime Value);
// The day part (whole days, towards zero) and the time part (the fraction, without sign).
double DatePart(TDateTime Value);
double TimePart(TDateTime Value);
// Joins a day and a time of day the way the toolkit stores them: -1 and 0.25 give -1.25.
TDateTime CombineDateTime(double Day, double Time);
// Adds months, keeping the day within the new month (Jan 31 + 1 month is Feb 28 or 29);
// the result stays within the valid range.
TDateTime IncMonth(TDateTime Value, int Months);

// The clock: the local time now, and today at midnight. Tests replace the clock.
TDateTime Now();
TDateTime Date();
using TClockFunc = TDateTime (*)();
// Sets the clock Now and Date read (null: the system's); returns the one it replaces.
TClockFunc SetClock(TClockFunc clock);

// Names and formats for dates and times. Formats use the date controls' notation: d dd ddd
// dddd (day, with zero, short name, long name), M MM MMM MMMM (month), yy yyyy (year),
// h hh (12-hour), H HH (24-hour), m mm (minute), s ss (second), t tt (A/AM), text in single
// quotes, other characters as they are.
struct TFormatSettings {
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  // Sunday first, as DayOfWeek counts.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::string ShortDateFormat = "M/d/yyyy";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string LongTimeFormat = "h:mm:ss tt";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  // 1 Sunday .. 7 Saturday: the first column of a month calendar by default.
  int FirstDayOfWeek = 1;
};

// The settings the date controls read; tests may change them and must restore them.
TFormatSettings& FormatSettings();

// Value written in format (the notation above). Throws EConvertError for an invalid date.
std::string FormatDateTime(const std::string& Format, TDateTime Value,
                           const TFormatSettings& Settings = FormatSettings());

}  // namespace vcl
