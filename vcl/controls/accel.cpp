// Accelerators in captions: parsing the '&' marks and matching a typed character.
#include "vcl/controls/accel.h"

#include <algorithm>

#include "vcl/base/text.h"

namespace vcl {

namespace {

char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

TAccelText ParseAccel(std::string_view caption) {
  TAccelText t;
  t.text.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      t.text += caption[i];
      continue;
    }
    if (i + 1 >= caption.size()) break;  // a trailing '&' marks nothing
    if (caption[i + 1] == '&') {
      t.text += '&';
      ++i;
      continue;
    }
    // The first mark counts; a later one is dropped like the first. A byte that starts no
    // well-formed sequence is marked alone.
    const std::size_t n = std::max<std::size_t>(1, base::utf8SequenceLength(caption, i + 1));
    if (t.accel == std::string::npos) {
      t.accel = t.text.size();
      t.accelLength = n;
    }
  }
  return t;
}

bool IsAccel(char32_t ch, std::string_view caption) {
  const TAccelText t = ParseAccel(caption);
  // Only a mark one byte long can match, and Upper folds just a to z. A caption without a mark,
  // the empty one included, matches nothing.
  if (t.accel == std::string::npos || t.accelLength != 1) return false;
  return Upper(static_cast<unsigned char>(t.text[t.accel])) == Upper(ch);
}

}  // namespace vcl
