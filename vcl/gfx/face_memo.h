#pragma once
// The faces fontconfig found at the last starts, kept in the user's cache folder so that a
// start asking for the same faces need not read fontconfig's configuration. An answer is
// trusted only while its face file keeps its size and time stamp, fontconfig's configuration
// and cache folders keep theirs and the language settings are the same. Not installed; Linux
// only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace gfx::detail {

struct FaceQuery {
  std::string family;
  int pixels = 0;
  bool bold = false, italic = false;
  friend auto operator<=>(const FaceQuery&, const FaceQuery&) = default;
};

struct FaceAnswer {
  std::string file;  // empty: nothing matched
  int index = 0, weight = 0, slant = 0;
  friend bool operator==(const FaceAnswer&, const FaceAnswer&) = default;
};

// fontconfig's own answer (font_freetype.cpp): what the memo stands in for, and its oracle.
FaceAnswer askFontconfig(const FaceQuery& q);

class FaceMemo {
 public:
  // $XDG_CACHE_HOME/outbox/faces, or ~/.cache/outbox/faces; empty (no memo) without either,
  // and while a FONTCONFIG_ variable steers fontconfig elsewhere.
  static std::string defaultPath();
  // The file is read at the first find.
  explicit FaceMemo(std::string path) : path_(std::move(path)) {}
  // The answer kept for q, if it still holds.
  std::optional<FaceAnswer> find(const FaceQuery& q);
  // Keeps fontconfig's answer for q and writes the memo; a memo that cannot be written is
  // simply not kept.
  void remember(const FaceQuery& q, const FaceAnswer& a);

  static constexpr std::size_t kMaxBytes = 64 * 1024;
  static constexpr std::size_t kMaxFaces = 64;

 private:
  struct Kept {
    FaceAnswer answer;
    std::int64_t size = 0, stamp = 0;  // of the face file
  };
  void load();
  bool parse(const std::string& text);
  std::string path_;
  bool loaded_ = false;
  std::map<FaceQuery, Kept> faces_;
};

// The process's memo, at defaultPath().
FaceMemo& faceMemo();

}  // namespace gfx::detail
