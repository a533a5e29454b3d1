// The link markup of a link label's caption.
#include "vcl/extctrls/linkmarkup.h"

#include <cctype>

namespace vcl {

namespace {

bool SameLower(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != lower[i]) return false;
  return true;
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An opening tag at s[0] == '<': "<a", attributes, ">". Its attributes are name="value",
// name='value' or name=value; a value holds no '<' or '>', so a tag never reaches past the
// next '<' or '>' and the whole caption is scanned once. Returns the tag's length, 0 when it is
// no tag.
std::size_t OpeningTag(std::string_view s, TLinkMarkup::Link& link) {
  if (s.size() < 3 || (s[1] != 'a' && s[1] != 'A') || (s[2] != '>' && !Space(s[2]))) return 0;
  std::size_t i = 2;
  for (;;) {
    while (i < s.size() && Space(s[i])) ++i;
    if (i >= s.size()) return 0;
    if (s[i] == '>') return i + 1;
    const std::size_t nameAt = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == '_')) ++i;
    const std::string_view name = s.substr(nameAt, i - nameAt);
    if (name.empty() || i >= s.size() || s[i] != '=') return 0;
    ++i;
    std::string_view value;
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
      const char q = s[i++];
      const std::size_t at = i;
      while (i < s.size() && s[i] != q && s[i] != '<' && s[i] != '>') ++i;
      if (i >= s.size() || s[i] != q) return 0;
      value = s.substr(at, i - at);
      ++i;
    } else {
      const std::size_t at = i;
      while (i < s.size() && !Space(s[i]) && s[i] != '>' && s[i] != '<' && s[i] != '"' && s[i] != '\'') ++i;
      value = s.substr(at, i - at);
    }
    if (SameLower(name, "href")) {
      link.target = std::string(value);
      link.type = sltURL;
    } else if (SameLower(name, "id") && link.target.empty()) {
      link.target = std::string(value);
      link.type = sltID;
    }
  }
}

// Where "</a>" (any case) starts at or after from; npos when it does not.
std::size_t FindClose(std::string_view s, std::size_t from) {
  for (std::size_t i = s.find('<', from); i != std::string_view::npos; i = s.find('<', i + 1))
    if (i + 4 <= s.size() && s[i + 1] == '/' && (s[i + 2] == 'a' || s[i + 2] == 'A') && s[i + 3] == '>') return i;
  return std::string_view::npos;
}

}  // namespace

std::string TLinkMarkup::PlainText() const {
  std::string out;
  for (const Run& r : runs) out += r.text;
  return out;
}

TLinkMarkup ParseLinkMarkup(std::string_view s) {
  TLinkMarkup m;
  std::string plain;
  auto flush = [&] {
    if (plain.empty()) return;
    m.runs.push_back({std::move(plain), -1});
    plain.clear();
  };
  // Once no "</a>" follows a point, no later tag can close: the rest is text.
  bool closable = true;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t lt = s.find('<', i);
    if (lt == std::string_view::npos) break;
    plain.append(s.substr(i, lt - i));
    i = lt;
    TLinkMarkup::Link link;
    const std::size_t tag = closable && m.links.size() < kMaxLinks ? OpeningTag(s.substr(i), link) : 0;
    const std::size_t close = tag ? FindClose(s, i + tag) : std::string_view::npos;
    if (tag && close == std::string_view::npos) closable = false;
    if (!tag || close == std::string_view::npos) {
      plain += '<';
      ++i;
      continue;
    }
    flush();
    link.text = std::string(s.substr(i + tag, close - i - tag));
    m.runs.push_back({link.text, static_cast<int>(m.links.size())});
    m.links.push_back(std::move(link));
    i = close + 4;
  }
  if (i < s.size()) plain.append(s.substr(i));
  flush();
  return m;
}

}  // namespace vcl
