// The memo of faces fontconfig found: one line a stamp and one a face, tab-separated, read
// with a size limit and checked field by field; anything out of place drops the whole memo.
#include "vcl/gfx/face_memo.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "vcl/base/files.h"

namespace gfx::detail {

namespace {

constexpr const char* kHeader = "outbox faces 1";

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A folder from an XDG variable, or home + fallback; empty without either.
std::string xdgFolder(const char* variable, const char* fallback) {
  std::string v = env(variable);
  if (!v.empty() && v[0] == '/') return v;
  const std::string home = env("HOME");
  return home.empty() || home[0] != '/' ? std::string() : home + "/" + fallback;
}

struct Stamp {
  std::int64_t mtime = -1, size = -1;  // -1: not there
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

Stamp stampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<std::int64_t>(st.st_size)};
}

// What fontconfig's answers depend on besides the face files: its configuration files and
// folders, its cache folders and the top font folders, system-wide and the user's.
std::vector<std::string> watchedPaths() {
  std::vector<std::string> paths = {"/etc/fonts",
                                    "/etc/fonts/fonts.conf",
                                    "/etc/fonts/local.conf",
                                    "/etc/fonts/conf.d",
                                    "/usr/share/fontconfig/conf.avail",
                                    "/var/cache/fontconfig",
                                    "/usr/share/fonts",
                                    "/usr/local/share/fonts"};
  const std::string config = xdgFolder("XDG_CONFIG_HOME", ".config"), cache = xdgFolder("XDG_CACHE_HOME", ".cache"),
                    data = xdgFolder("XDG_DATA_HOME", ".local/share"), home = env("HOME");
  if (!config.empty())
    for (const char* p : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"}) paths.push_back(config + p);
  if (!cache.empty()) paths.push_back(cache + "/fontconfig");
  if (!data.empty()) paths.push_back(data + "/fonts");
  if (!home.empty() && home[0] == '/')
    for (const char* p : {"/.fonts.conf", "/.fonts.conf.d", "/.fontconfig", "/.fonts"}) paths.push_back(home + p);
  return paths;
}

// fontconfig's default language comes from these (the first one set): a memo made under
// another language may hold another choice.
std::string languageKey() {
  std::string key;
  for (const char* v : {"FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"}) key += env(v) + "|";
  return key;
}

bool plain(const std::string& s) { return s.find_first_of("\t\n\r") == std::string::npos; }

template <typename T>
bool number(const std::string& s, T& out, T lo, T hi) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t tab = line.find('\t', at);
    out.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return out;
    at = tab + 1;
  }
}

}  // namespace

std::string FaceMemo::defaultPath() {
  // fontconfig steered elsewhere answers from another configuration: no memo then.
  for (const char* v : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
    if (std::getenv(v)) return {};
  const std::string cache = xdgFolder("XDG_CACHE_HOME", ".cache");
  return cache.empty() ? std::string() : cache + "/outbox/faces";
}

void FaceMemo::load() {
  loaded_ = true;
  if (path_.empty()) return;
  std::string text;
  try {
    text = vcl::base::readFile(path_, kMaxBytes);
  } catch (const std::exception&) {
    return;  // none yet, unreadable or too large: fontconfig answers
  }
  if (!parse(text)) faces_.clear();
}

bool FaceMemo::parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  if (!std::getline(in, line) || line != "language\t" + languageKey()) return false;
  const std::vector<std::string> watched = watchedPaths();
  std::size_t stamps = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = fields(line);
    if (f[0] == "stamp" && f.size() == 4) {
      // Every watched path in order, each as it stands now.
      Stamp s;
      if (stamps >= watched.size() || f[1] != watched[stamps] || !number<std::int64_t>(f[2], s.mtime, -1, INT64_MAX) ||
          !number<std::int64_t>(f[3], s.size, -1, INT64_MAX) || !(s == stampOf(watched[stamps])))
        return false;
      ++stamps;
    } else if (f[0] == "face" && f.size() == 11 && stamps == watched.size() && faces_.size() < kMaxFaces) {
      FaceQuery q;
      Kept k;
      int bold = 0, italic = 0;
      q.family = f[1];
      k.answer.file = f[5];
      if (!number(f[2], q.pixels, 1, 1024) || !number(f[3], bold, 0, 1) || !number(f[4], italic, 0, 1) ||
          k.answer.file.empty() || k.answer.file[0] != '/' || !number(f[6], k.answer.index, 0, INT32_MAX) ||
          !number(f[7], k.answer.weight, 0, 100000) || !number(f[8], k.answer.slant, 0, 100000) ||
          !number<std::int64_t>(f[9], k.size, 0, INT64_MAX) || !number<std::int64_t>(f[10], k.stamp, 0, INT64_MAX))
        return false;
      q.bold = bold;
      q.italic = italic;
      faces_[q] = k;
    } else {
      return false;
    }
  }
  return stamps == watched.size();
}

std::optional<FaceAnswer> FaceMemo::find(const FaceQuery& q) {
  if (!loaded_) load();
  auto it = faces_.find(q);
  if (it == faces_.end()) return std::nullopt;
  // The face file itself, as it was when fontconfig chose it.
  const Stamp now = stampOf(it->second.answer.file);
  std::error_code ec;
  if (now.mtime != it->second.stamp || now.size != it->second.size ||
      !std::filesystem::is_regular_file(it->second.answer.file, ec)) {
    faces_.erase(it);
    return std::nullopt;
  }
  return it->second.answer;
}

void FaceMemo::remember(const FaceQuery& q, const FaceAnswer& a) {
  if (!loaded_) load();
  if (path_.empty() || a.file.empty() || a.file[0] != '/' || !plain(a.file) || !plain(q.family) ||
      !plain(languageKey()))
    return;
  if (faces_.size() >= kMaxFaces && !faces_.count(q)) return;
  const Stamp face = stampOf(a.file);
  if (face.size < 0) return;
  faces_[q] = Kept{a, face.size, face.mtime};
  std::ostringstream out;
  out << kHeader << '\n' << "language\t" << languageKey() << '\n';
  for (const std::string& p : watchedPaths()) {
    const Stamp s = stampOf(p);
    out << "stamp\t" << p << '\t' << s.mtime << '\t' << s.size << '\n';
  }
  for (const auto& [key, kept] : faces_)
    out << "face\t" << key.family << '\t' << key.pixels << '\t' << key.bold << '\t' << key.italic << '\t'
        << kept.answer.file << '\t' << kept.answer.index << '\t' << kept.answer.weight << '\t' << kept.answer.slant
        << '\t' << kept.size << '\t' << kept.stamp << '\n';
  try {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    vcl::base::writeFileAtomic(path_, out.str());
  } catch (const std::exception&) {
    // A read-only or full cache folder: the next start asks fontconfig again.
  }
}

FaceMemo& faceMemo() {
  static FaceMemo memo(FaceMemo::defaultPath());
  return memo;
}

}  // namespace gfx::detail
