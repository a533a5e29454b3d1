// Date arithmetic on day counts, the clock, and dates written in a format.
#include "vcl/comctrls/dateutils.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "vcl/comctrls/datefields.h"

namespace vcl {

namespace {

// Proleptic Gregorian calendar: a day count for a date, and back.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last. For year 1 this gives 0 at the lowest, so the divisions below never see a negative
  // year.
  y -= m <= 2;
  const std::int64_t era = y / 400;
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March: the month term gives 0 for March, 31 for April and 306 for January.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days. Taking off 306 makes 0001-01-01 day 0.
  return era * 146097 + doe - 306;
}

// The count of 1899-12-30, the toolkit's day 0.
constexpr std::int64_t kDayZero = DaysFromCivil(1899, 12, 30);

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  // Undoes the steps of DaysFromCivil in reverse, counting from 1 March of year 0 again.
  z += 306;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes 145999
  // and so year 399, not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year they were taken from.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

void CheckValid(TDateTime v) {
  if (!IsValidDateTime(v)) throw EConvertError("invalid date: outside 0001-01-01 to 9999-12-31");
}

TDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
#ifdef _WIN32
  // The two platforms' functions take their arguments in opposite order.
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0. A leap second arrives as 60, which EncodeTime
  // would refuse, so it is held at 59.
  return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         EncodeTime(tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59), static_cast<int>(ms));
}

// Null means the system clock.
TClockFunc gClock = nullptr;

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12) return 0;
  // The bool adds 1 for February in a leap year.
  return kDays[Month - 1] + (Month == 2 && IsLeapYear(Year));
}

// The comparison is false for NaN.
bool IsValidDateTime(double Value) { return Value > -693594.0 && Value < 2958466.0; }

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result) {
  const int n = DaysInMonth(Year, Month);
  // A day count of 0 means the year or month was out of range. Result is left untouched on
  // failure.
  if (n == 0 || Day < 1 || Day > n) return false;
  Result = static_cast<double>(DaysFromCivil(Year, Month, Day) - kDayZero);
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime r = 0;
  if (!TryEncodeDate(Year, Month, Day, r))
    throw EConvertError("invalid date: " + std::to_string(Year) + "-" + std::to_string(Month) + "-" +
                        std::to_string(Day));
  return r;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
  // Checked before the cast, since converting NaN or a huge double to an integer is undefined.
  CheckValid(Value);
  CivilFromDays(static_cast<std::int64_t>(std::trunc(Value)) + kDayZero, Year, Month, Day);
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result) {
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999) return false;
  // Hour 6 gives 21600000 ms, or 0.25. The largest time accepted stays below 1.
  const std::int64_t ms = ((Hour * 60LL + Min) * 60 + Sec) * 1000 + MSec;
  Result = static_cast<double>(ms) / static_cast<double>(kMSecsPerDay);
  return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  TDateTime r = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, r))
    throw EConvertError("invalid time: " + std::to_string(Hour) + ":" + std::to_string(Min) + ":" +
                        std::to_string(Sec) + "." + std::to_string(MSec));
  return r;
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
  CheckValid(Value);
  std::int64_t ms = std::llround(TimePart(Value) * static_cast<double>(kMSecsPerDay));
  // A fraction such as 0.999999999 rounds to a full day, which would decode as hour 24; it is held
  // at 23:59:59.999.
  ms = std::min<std::int64_t>(ms, kMSecsPerDay - 1);
  MSec = static_cast<int>(ms % 1000);
  Sec = static_cast<int>(ms / 1000 % 60);
  Min = static_cast<int>(ms / 60000 % 60);
  Hour = static_cast<int>(ms / 3600000);
}

int DayOfWeek(TDateTime Value) {
  CheckValid(Value);
  const std::int64_t n = static_cast<std::int64_t>(std::trunc(Value));
  // Day 0 was a Saturday: (0 + 6) % 7 + 1 is 7. The second remainder is for days before it, as %
  // keeps the sign; day -8 gives 6, Friday.
  return static_cast<int>(((n + 6) % 7 + 7) % 7) + 1;
}

double DatePart(TDateTime Value) { return std::trunc(Value); }
double TimePart(TDateTime Value) { return std::fabs(Value - std::trunc(Value)); }

TDateTime CombineDateTime(double Day, double Time) {
  const double d = std::trunc(Day), t = TimePart(Time);
  // Before day 0 the time is subtracted, so that its digits still read as the time of day. Any
  // fraction in Day and whole days in Time have been dropped.
  return d < 0 ? d - t : d + t;
}

TDateTime IncMonth(TDateTime Value, int Months) {
  int y = 0, m = 0, d = 0;
  DecodeDate(Value, y, m, d);
  // Months are counted in 64 bits from year 0, so a large Months cannot overflow. January 2024
  // plus 1 is 24289, which splits into 2024 and February.
  std::int64_t months = static_cast<std::int64_t>(y) * 12 + (m - 1) + Months;
  // The limits are January of year 1 and December 9999.
  months = std::clamp<std::int64_t>(months, 12, 9999LL * 12 + 11);
  y = static_cast<int>(months / 12);
  m = static_cast<int>(months % 12) + 1;
  // January 31 becomes February 29 in 2024.
  d = std::min(d, DaysInMonth(y, m));
  return CombineDateTime(EncodeDate(y, m, d), TimePart(Value));
}

TDateTime Now() { return gClock ? gClock() : SystemNow(); }
// Goes through Now, so a replaced clock moves today as well.
TDateTime Date() { return std::trunc(Now()); }

TClockFunc SetClock(TClockFunc clock) {
  TClockFunc old = gClock;
  gClock = clock;
  return old;
}

TFormatSettings& FormatSettings() {
  // One object, built on the first call and shared by all callers, so a change through the
  // reference is seen everywhere.
  static TFormatSettings settings;
  return settings;
}

std::string FormatDateTime(const std::string& Format, TDateTime Value, const TFormatSettings& Settings) {
  // Checked up front, so an invalid value throws even when the format is empty.
  CheckValid(Value);
  std::string out;
  for (const TDateToken& t : ParseDateFormat(Format)) out += FormatDateToken(t, Value, Settings);
  return out;
}

}  // namespace vcl
