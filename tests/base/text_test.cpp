// Outside text in messages: control characters escaped, everything else as it was.
#include <gtest/gtest.h>

#include "vcl/base/text.h"

namespace {

TEST(Escaped, ControlCharactersAndBrokenBytesBecomeEscapesTheRestStays) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain name.dfm", "plain name.dfm"},
      {"C:\\dir\\f.txt", "C:\\dir\\f.txt"},  // backslashes in paths stay readable
      {"caf\xC3\xA9 \xE4\xB8\xAD", "caf\xC3\xA9 \xE4\xB8\xAD"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1B]0;title\x07\x1B[2J", "\\x1B]0;title\\x07\\x1B[2J"},
      {std::string_view("nul\0x", 5), "nul\\x00x"},
      {"del\x7F", "del\\x7F"},
      {"c1 \xC2\x9B" "2J", "c1 \\u{009B}2J"},
      {"bidi \xE2\x80\xAE" "txt", "bidi \\u{202E}txt"},
      {"stray \x9B byte and cut \xE4\xB8", "stray \\x9B byte and cut \\xE4\\xB8"},
  };
  // Escaping twice is harmless only because backslashes pass unchanged: a newline becomes a
  // backslash and an n, both printable, and the second pass finds nothing to do. The cost is that
  // a real backslash and an escape look alike in the output.
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(vcl::base::escaped(in), out);
    EXPECT_EQ(vcl::base::escaped(vcl::base::escaped(in)), out) << "escaping twice changes nothing";
  }
  EXPECT_EQ(vcl::base::quoted("x\x1B"), "'x\\x1B'");
  // The second argument lets line breaks through for text of several lines.
  EXPECT_EQ(vcl::base::escaped("two\nlines", true), "two\nlines");
}

}  // namespace
