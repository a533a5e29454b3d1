// A paragraph broken into lines at a width, greedily, at the break points of the Unicode
// line-breaking rules.
#include <algorithm>

#include "vcl/gfx/text/analysis_internal.h"

namespace gfx::text {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::vector<BreakPoint> lineBreaks(std::string_view utf8) { return detail::breakPoints(utf8); }

Paragraph::Paragraph(const Font& font, std::string_view text, int width, Options options)
    : lineHeight_(font.lineHeight()) {
  // The whole paragraph measured once (so that breaking costs one shaping, whatever the
  // number of break points); each line is then shaped on its own, in the paragraph's direction.
  const auto whole = Line::make(font, text, options);
  Options lineOptions = options;
  lineOptions.direction = whole->rightToLeft() ? Direction::RightToLeft : Direction::LeftToRight;
  const std::vector<BreakPoint> breaks = lineBreaks(text);
  const auto trimmedEnd = [&](std::size_t begin, std::size_t end) {
    while (end > begin && blank(text[end - 1])) --end;
    return end;
  };
  const auto fits = [&](std::size_t begin, std::size_t end) {
    return width <= 0 || whole->rangeWidth(begin, trimmedEnd(begin, end)) <= width;
  };
  const auto add = [&](std::size_t begin, std::size_t next) {
    const std::size_t end = trimmedEnd(begin, next);
    lines_.push_back(LineAt{begin, end, next, Line::make(font, text.substr(begin, end - begin), lineOptions)});
  };
  std::size_t begin = 0, lastFit = 0;
  bool haveFit = false;
  for (const BreakPoint& b : breaks) {
    if (!fits(begin, b.offset)) {
      if (haveFit) {
        add(begin, lastFit);
        begin = lastFit;
      }
      haveFit = false;
      if (!fits(begin, b.offset)) {  // a piece wider than the width: a line of its own
        add(begin, b.offset);
        begin = b.offset;
        continue;
      }
    }
    if (b.mandatory) {
      add(begin, b.offset);
      begin = b.offset;
      haveFit = false;
      continue;
    }
    lastFit = b.offset;
    haveFit = true;
  }
  if (haveFit && !fits(begin, text.size())) {
    add(begin, lastFit);
    begin = lastFit;
  }
  add(begin, text.size());
}

int Paragraph::width() const {
  int w = 0;
  for (const LineAt& l : lines_) w = std::max(w, l.line->advance());
  return w;
}

std::size_t Paragraph::lineOf(std::size_t offset) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), offset,
                             [](std::size_t o, const LineAt& l) { return o < l.begin; });
  return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin()) - 1;
}

Point Paragraph::caretPoint(std::size_t offset) const {
  const std::size_t i = lineOf(offset);
  const LineAt& l = lines_[i];
  const std::size_t within = std::min(offset, l.end) - std::min(offset, l.begin);
  return Point{l.line->caretX(within).primary, static_cast<int>(i) * lineHeight_};
}

std::size_t Paragraph::stopAt(Point p) const {
  const int row = lineHeight_ > 0 ? (p.y < 0 ? 0 : p.y / lineHeight_) : 0;
  const LineAt& l = lines_[std::min<std::size_t>(static_cast<std::size_t>(row), lines_.size() - 1)];
  return l.begin + l.line->stopAt(p.x);
}

}  // namespace gfx::text
