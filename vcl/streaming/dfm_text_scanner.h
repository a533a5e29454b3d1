#pragma once
// The character level of the text form reader: a cursor over the text, its error messages
// with line and column, and the tokens that stand alone (identifiers, strings, numbers,
// binary data). The structure built from them (objects, properties, lists, sets,
// collections) is read by the parser in dfm_text_read.cpp.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/streaming/dfm.h"

namespace vcl::dfm::detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

class TextScanner {
 public:
  TextScanner(std::string_view s, const TextReadOptions& options) : s_(s), options_(options) {
    if (s_.size() >= 3 && s_.substr(0, 3) == "\xEF\xBB\xBF") {
      p_ = 3;
      unicode_ = true;
    }
  }

 protected:
  std::string_view s_;
  TextReadOptions options_;
  bool unicode_ = false;   // the text began with a UTF-8 byte-order mark
  std::size_t p_ = 0;

  // Throws ParseError at the line and column of offset at.
  [[noreturn]] void fail(std::size_t at, const std::string& msg) const;
  [[noreturn]] void tooDeep(std::size_t at) const;

  bool eof() const { return p_ >= s_.size(); }
  char cur() const { return eof() ? '\0' : s_[p_]; }
  char at(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

  void skipWs() {
    while (!eof() && (cur() == ' ' || cur() == '\t' || cur() == '\r' || cur() == '\n')) ++p_;
  }

  // What stands at the current position, for messages.
  std::string found() const;
  void expect(char c, const char* what);
  // A dotted identifier; what names the thing expected, for the message.
  std::string ident(const char* what);

  // The string's bytes are kept as read; its characters are gathered too, in case a `#n` past
  // 255 (or the byte-order mark) makes it Unicode text.
  Value string();
  // A number token: [-] ($hex | digits [.digits] [e[+-]digits]) [s|c|d].
  Value number();
  std::int64_t integer();
  Value binary();

 private:
  // The value of a decimal number token (body, at start) by its suffix: Single, Date,
  // Currency, Extended when it has a point or an exponent, else an integer.
  Value numberValue(std::string_view body, std::size_t start, char suffix, bool isFloat, bool negative);
  // A currency literal, exactly: the value times 10000.
  std::int64_t currency(std::string_view body, std::size_t start);
};

}  // namespace vcl::dfm::detail
