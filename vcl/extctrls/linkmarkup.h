#pragma once
// The markup of a link label's caption: text with links written <a href="...">text</a> (or
// <a id="...">). Parsed in one pass over the caption, in time and memory in proportion to
// its length; whatever is not a well-formed link (an unclosed tag, a stray '<', an unknown
// attribute's quotes left open) is shown as the text it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum TSysLinkType : std::uint8_t { sltURL, sltID };

struct TLinkMarkup {
  struct Run {
    std::string text;
    int link = -1;  // the link it belongs to, -1: plain text
  };
  struct Link {
    std::string target;  // the href, or the id
    std::string text;
    TSysLinkType type = sltURL;
  };
  std::vector<Run> runs;  // in reading order; line breaks are in the plain runs' text
  std::vector<Link> links;
  // The caption without its markup.
  std::string PlainText() const;
};

// The most links a caption holds; the tags of more are shown as text.
inline constexpr std::size_t kMaxLinks = 1024;

TLinkMarkup ParseLinkMarkup(std::string_view caption);

}  // namespace vcl
