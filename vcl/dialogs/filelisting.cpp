// Folder listings for the toolkit's own file dialog, bounded in count and time.
#include "vcl/dialogs/filelisting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vcl::filelist {

namespace {

// Reads a folder into a sorted, filtered list for the file dialog, and holds the text helpers that
// split patterns and names, match them and format sizes. ListFolder stops at a number of entries
// or a time limit and leaves sizes unread; Size fills them in later, one entry at a time. Letter
// case is ignored for A to Z alone, both in matching and in sorting.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]);
  if (a.size() != b.size()) return a.size() < b.size();
  // Names that differ just in case, such as "README" and "readme", still get a fixed order.
  return a < b;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // "*.*" is taken as everything, so it also matches names without a dot, such as "Makefile".
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative matching with one backtrack point: linear in practice, never recursive.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes after it. With
      // "*.txt" and "a.b.txt", the first dot matches but 'b' is not 't', so the star grows until
      // it covers "a.b".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> SplitPatterns(std::string_view patterns) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // After the last piece, at becomes size + 1 and the loop ends. "*.txt; ;*.md" gives two
  // patterns, as blank pieces are dropped.
  while (at <= patterns.size()) {
    std::size_t end = patterns.find(';', at);
    if (end == std::string_view::npos) end = patterns.size();
    std::string_view one = patterns.substr(at, end - at);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (!one.empty()) out.emplace_back(one);
    at = end + 1;
  }
  return out;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

std::vector<std::string> SplitNames(std::string_view text) {
  // Text without quotes is one name, so "my notes.txt" keeps its space.
  if (text.find('"') == std::string_view::npos) return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(text)};
  std::vector<std::string> out;
  std::size_t at = 0;
  while ((at = text.find('"', at)) != std::string_view::npos) {
    const std::size_t end = text.find('"', at + 1);
    if (end == std::string_view::npos) {
      // A quote left open takes the rest of the text as its name.
      if (at + 1 < text.size()) out.emplace_back(text.substr(at + 1));
      break;
    }
    if (end > at + 1) out.emplace_back(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return out;
}

std::string FormatSize(std::uintmax_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB"};
  double v = static_cast<double>(bytes) / 1024.0;
  int unit = 0;
  // 1536 bytes gives "1.5 KB" and 20480 gives "20 KB". The limit on unit keeps the index at PB,
  // the last one, however large the size.
  while (v >= 1024.0 && unit < 4) {
    v /= 1024.0;
    ++unit;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, v < 10 ? "%.1f %s" : "%.0f %s", v, kUnits[unit]);
  return buf;
}

std::vector<std::string> FolderChain(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  fs::path p = fs::path(dir).lexically_normal();
  // A path ending in a slash has an empty last part; its parent is the same folder without the
  // slash, so the folder is not listed twice.
  if (p.has_filename() == false && p != p.root_path()) p = p.parent_path();
  for (int guard = 0; guard < 4096; ++guard) {
    out.push_back(p.string());
    if (p == p.root_path() || !p.has_parent_path() || p.parent_path() == p) break;
    p = p.parent_path();
  }
  // Collected from the folder upwards, then turned round: "/home/docs" gives "/", "/home",
  // "/home/docs".
  std::reverse(out.begin(), out.end());
  return out;
}

void Size(const std::string& dir, Entry& e) {
  if (e.sized) return;
  // Marked before reading, so a file that fails is not tried again at every redraw.
  e.sized = true;
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::path(dir) / e.name;
  const std::uintmax_t size = !e.folder && std::filesystem::is_regular_file(p, ec) ? std::filesystem::file_size(p, ec) : 0;
  // On an error file_size returns the largest possible number, so the size is set to 0 instead.
  e.size = ec ? 0 : size;
}

Listing ListFolder(const std::string& dir, const Options& opt) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  Listing out;
  std::error_code ec;
  fs::directory_iterator it(dir, fs::directory_options::none, ec);
  if (ec) {
    out.error = ec.message();
    return out;
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(opt.maxMs);
  std::size_t seen = 0;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      out.error = ec.message();
      break;
    }
    // Hidden and filtered entries count towards the limit too, so a huge folder with few matches
    // is still bounded. The clock is read once in 1024 entries to keep its cost low.
    if (seen >= opt.maxEntries || ((seen & 1023) == 0 && Clock::now() > deadline)) {
      out.truncated = true;
      break;
    }
    ++seen;
    const fs::directory_entry& de = *it;
    Entry e;
    e.name = de.path().filename().string();
    if (e.name.empty() || (!opt.showHidden && e.name.front() == '.')) continue;
    // A separate error code keeps trouble with one entry from disturbing the loop's own.
    std::error_code ec2;
    e.link = de.is_symlink(ec2);
    e.folder = de.is_directory(ec2);  // a link's target decides; a broken link is a file
    // Patterns apply to files alone; folders stay listed so they can still be entered.
    if (!e.folder && !opt.patterns.empty() &&
        std::none_of(opt.patterns.begin(), opt.patterns.end(), [&](const std::string& p) { return MatchesPattern(e.name, p); }))
      continue;
    out.entries.push_back(std::move(e));
  }
  // Sorting follows the cut, so a truncated listing holds the entries the system returned first,
  // not the first by name.
  std::sort(out.entries.begin(), out.entries.end(), [](const Entry& a, const Entry& b) {
    if (a.folder != b.folder) return a.folder;
    return LessIgnoringCase(a.name, b.name);
  });
  return out;
}

}  // namespace vcl::filelist
