#pragma once
// What the toolkit's own file dialog shows of a folder: its entries read with bounds (a
// count and a time), folders first and sorted, filtered by the classic patterns; and the
// small text rules of the dialog (patterns, quoted names, sizes, the folder's parents).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::filelist {

struct Entry {
  std::string name;
  bool folder = false;     // a folder, or a link to one
  bool link = false;       // a symbolic link (shown, entered by its own path)
  std::uintmax_t size = 0; // bytes, files only, once sized
  bool sized = false;      // size read (listing leaves it to the rows shown: no stat per entry)
};

// Reads the size of a file entry of dir once.
void Size(const std::string& dir, Entry& e);

struct Options {
  bool showHidden = false;              // names starting with '.'
  std::vector<std::string> patterns;    // for files; empty: every file
  std::size_t maxEntries = 250'000;     // entries read at most
  int maxMs = 2000;                     // milliseconds spent reading at most
};

struct Listing {
  std::vector<Entry> entries;  // folders first, then files, each by name ignoring case
  std::string error;           // why the folder could not be read (empty: it could)
  bool truncated = false;      // the count or the time ran out: the rest is not shown
};

// Reads one folder, never the folders inside it.
Listing ListFolder(const std::string& dir, const Options& opt);

// Whether a name matches a pattern of '*' and '?', ignoring ASCII case; "*.*" matches all.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// "*.txt;*.md" -> {"*.txt", "*.md"}, spaces around each left out.
std::vector<std::string> SplitPatterns(std::string_view patterns);
bool HasWildcard(std::string_view text);
// What the name edit holds as names: "a" "b c" -> {a, b c}; without quotes, the whole text.
std::vector<std::string> SplitNames(std::string_view text);
// "12 bytes", "3 KB", "1.5 MB", ...
std::string FormatSize(std::uintmax_t bytes);
// The folder and those above it, the root first: "/a/b" -> {"/", "/a", "/a/b"}.
std::vector<std::string> FolderChain(const std::string& dir);

}  // namespace vcl::filelist
