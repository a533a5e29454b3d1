// Date formats as fields, and the changes a date control makes to one field.
#include "vcl/comctrls/datefields.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr std::size_t kMaxFormat = 1024;

struct Parts {
  int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0;
};

Parts Split(TDateTime v) {
  Parts p;
  DecodeDate(v, p.y, p.mo, p.d);
  DecodeTime(v, p.h, p.mi, p.s, p.ms);
  return p;
}

bool IsTimeField(TDateFieldKind k) {
  return k == TDateFieldKind::Hour || k == TDateFieldKind::Minute || k == TDateFieldKind::Second ||
         k == TDateFieldKind::AmPm;
}

// The parts as a value; a change to the date leaves the time of day exactly as it was.
TDateTime Join(const Parts& p, const TDateToken& t, TDateTime was) {
  const int d = std::min(p.d, DaysInMonth(p.y, p.mo));
  const double time = IsTimeField(t.kind) ? EncodeTime(p.h, p.mi, p.s, p.ms) : TimePart(was);
  return CombineDateTime(IsTimeField(t.kind) ? DatePart(was) : EncodeDate(p.y, p.mo, d), time);
}

std::string Padded(int v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

int Wrap(int v, int lo, int hi) {
  const int n = hi - lo + 1;
  return lo + ((v - lo) % n + n) % n;
}

}  // namespace

std::vector<TDateToken> ParseDateFormat(const std::string& format) {
  std::vector<TDateToken> out;
  const std::string f = format.substr(0, kMaxFormat);
  auto literal = [&](const std::string& s) {
    if (!out.empty() && out.back().kind == TDateFieldKind::Literal)
      out.back().literal += s;
    else
      out.push_back({TDateFieldKind::Literal, 0, false, s});
  };
  std::size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (c == '\'') {
      // Quoted text, '' inside it (or on its own) a quote; an unclosed quote runs to the end.
      std::string text;
      std::size_t j = i + 1;
      for (; j < f.size(); ++j) {
        if (f[j] != '\'') {
          text += f[j];
        } else if (j + 1 < f.size() && f[j + 1] == '\'') {
          text += '\'';
          ++j;
        } else {
          break;
        }
      }
      if (j == i + 1 && j < f.size()) text = "'";  // '' on its own
      if (!text.empty()) literal(text);
      i = j + 1;
      continue;
    }
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == c) ++n;
    TDateToken t;
    t.letters = static_cast<int>(n);
    switch (c) {
      case 'd':
        t.kind = n >= 3 ? TDateFieldKind::DayName : TDateFieldKind::Day;
        t.letters = std::min<int>(t.letters, 4);
        break;
      case 'M': t.kind = TDateFieldKind::Month; t.letters = std::min<int>(t.letters, 4); break;
      case 'y': t.kind = TDateFieldKind::Year; t.letters = n >= 3 ? 4 : static_cast<int>(n); break;
      case 'h': t.kind = TDateFieldKind::Hour; t.letters = std::min<int>(t.letters, 2); break;
      case 'H': t.kind = TDateFieldKind::Hour; t.hour24 = true; t.letters = std::min<int>(t.letters, 2); break;
      case 'm': t.kind = TDateFieldKind::Minute; t.letters = std::min<int>(t.letters, 2); break;
      case 's': t.kind = TDateFieldKind::Second; t.letters = std::min<int>(t.letters, 2); break;
      case 't': t.kind = TDateFieldKind::AmPm; t.letters = std::min<int>(t.letters, 2); break;
      default:
        literal(f.substr(i, n));
        i += n;
        continue;
    }
    out.push_back(t);
    i += n;
  }
  return out;
}

std::string FormatDateToken(const TDateToken& t, TDateTime value, const TFormatSettings& s) {
  if (t.kind == TDateFieldKind::Literal) return t.literal;
  const Parts p = Split(value);
  switch (t.kind) {
    case TDateFieldKind::Day: return Padded(p.d, t.letters);
    case TDateFieldKind::DayName: {
      const int dow = DayOfWeek(value) - 1;
      return t.letters == 3 ? s.ShortDayNames[static_cast<std::size_t>(dow)] : s.LongDayNames[static_cast<std::size_t>(dow)];
    }
    case TDateFieldKind::Month:
      if (t.letters == 3) return s.ShortMonthNames[static_cast<std::size_t>(p.mo - 1)];
      if (t.letters == 4) return s.LongMonthNames[static_cast<std::size_t>(p.mo - 1)];
      return Padded(p.mo, t.letters);
    case TDateFieldKind::Year:
      return t.letters <= 2 ? Padded(p.y % 100, t.letters) : Padded(p.y, 4);
    case TDateFieldKind::Hour: {
      const int h = t.hour24 ? p.h : (p.h % 12 == 0 ? 12 : p.h % 12);
      return Padded(h, t.letters);
    }
    case TDateFieldKind::Minute: return Padded(p.mi, t.letters);
    case TDateFieldKind::Second: return Padded(p.s, t.letters);
    case TDateFieldKind::AmPm: {
      const std::string& m = p.h < 12 ? s.TimeAMString : s.TimePMString;
      return t.letters == 1 ? m.substr(0, 1) : m;
    }
    default: return {};
  }
}

bool IsEditableField(const TDateToken& t) {
  return t.kind != TDateFieldKind::Literal && t.kind != TDateFieldKind::DayName;
}

int FieldDigits(const TDateToken& t) {
  switch (t.kind) {
    case TDateFieldKind::Year: return 4;
    case TDateFieldKind::AmPm: case TDateFieldKind::Literal: case TDateFieldKind::DayName: return 0;
    default: return 2;
  }
}

int FieldMaximum(const TDateToken& t, TDateTime value) {
  switch (t.kind) {
    case TDateFieldKind::Day: {
      const Parts p = Split(value);
      return DaysInMonth(p.y, p.mo);
    }
    case TDateFieldKind::Month: return 12;
    case TDateFieldKind::Year: return 9999;
    case TDateFieldKind::Hour: return t.hour24 ? 23 : 12;
    case TDateFieldKind::Minute: case TDateFieldKind::Second: return 59;
    default: return 0;
  }
}

TDateTime StepDateField(const TDateToken& t, TDateTime value, int delta) {
  Parts p = Split(value);
  delta = std::clamp(delta, -100000, 100000);
  switch (t.kind) {
    case TDateFieldKind::Day: p.d = Wrap(p.d + delta, 1, DaysInMonth(p.y, p.mo)); break;
    case TDateFieldKind::DayName: {
      const int dow = DayOfWeek(value) - 1;
      const int to = Wrap(dow + delta, 0, 6);
      return std::clamp(value + (to - dow), kMinDateTime, kMaxDateTime);
    }
    case TDateFieldKind::Month: p.mo = Wrap(p.mo + delta, 1, 12); break;
    case TDateFieldKind::Year: p.y = std::clamp(p.y + delta, 1, 9999); break;
    case TDateFieldKind::Hour: p.h = Wrap(p.h + delta, 0, 23); break;
    case TDateFieldKind::Minute: p.mi = Wrap(p.mi + delta, 0, 59); break;
    case TDateFieldKind::Second: p.s = Wrap(p.s + delta, 0, 59); break;
    case TDateFieldKind::AmPm: if (delta % 2 != 0) p.h = (p.h + 12) % 24; break;
    default: return value;
  }
  return Join(p, t, value);
}

TDateTime SetDateField(const TDateToken& t, TDateTime value, int n, int digitsTyped) {
  Parts p = Split(value);
  switch (t.kind) {
    case TDateFieldKind::Day: p.d = std::clamp(n, 1, DaysInMonth(p.y, p.mo)); break;
    case TDateFieldKind::Month: p.mo = std::clamp(n, 1, 12); break;
    case TDateFieldKind::Year: p.y = digitsTyped <= 2 ? 2000 + std::clamp(n, 0, 99) : std::clamp(n, 1, 9999); break;
    case TDateFieldKind::Hour:
      if (t.hour24) {
        p.h = std::clamp(n, 0, 23);
      } else {
        const bool pm = p.h >= 12;
        p.h = std::clamp(n, 1, 12) % 12 + (pm ? 12 : 0);
      }
      break;
    case TDateFieldKind::Minute: p.mi = std::clamp(n, 0, 59); break;
    case TDateFieldKind::Second: p.s = std::clamp(n, 0, 59); break;
    case TDateFieldKind::AmPm: p.h = p.h % 12 + (n != 0 ? 12 : 0); break;
    default: return value;
  }
  return Join(p, t, value);
}

}  // namespace vcl
