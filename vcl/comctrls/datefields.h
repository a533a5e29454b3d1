#pragma once
// A date format taken apart into its fields (day, month, year, hour, ...) and the text
// between them, and the changes the date controls make to one field of a value: step it up
// or down (wrapping within the field, as the picker's arrows do) or set it to a typed number.
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/comctrls/dateutils.h"

namespace vcl {

enum class TDateFieldKind : std::uint8_t { Literal, Day, DayName, Month, Year, Hour, Minute, Second, AmPm };

struct TDateToken {
  TDateFieldKind kind = TDateFieldKind::Literal;
  int letters = 0;       // how many letters named it: d 1, dd 2, MMM 3, ...
  bool hour24 = false;   // H rather than h
  std::string literal;   // Literal: the text
};

// The tokens of a format in the notation of dateutils.h; a format longer than 1024 bytes is
// read up to there.
std::vector<TDateToken> ParseDateFormat(const std::string& format);
// One token of value as text (value must be valid).
std::string FormatDateToken(const TDateToken& token, TDateTime value, const TFormatSettings& settings);
// Whether a token is a field the user changes: numbers and the AM/PM mark (not day names).
bool IsEditableField(const TDateToken& token);
// The most digits typing puts into a field, and its largest value.
int FieldDigits(const TDateToken& token);
int FieldMaximum(const TDateToken& token, TDateTime value);
// value with the field stepped by delta, wrapping within the field (day 31 + 1 is day 1 of
// the same month; a year stays within 1..9999).
TDateTime StepDateField(const TDateToken& token, TDateTime value, int delta);
// value with the field set to n (a day past the month's end becomes its last day; a year of
// one or two digits is taken in 2000..2099); n out of the field's range is clamped.
TDateTime SetDateField(const TDateToken& token, TDateTime value, int n, int digitsTyped);

}  // namespace vcl
