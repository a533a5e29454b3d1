// Expanding the command line's files and folders.
#include "form/inputs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "vcl/classes.h"

namespace formview {

namespace fs = std::filesystem;

namespace {

// Turns command line arguments into a flat list of paths with labels, and labels into picture
// names. Walk lists a folder's own files before it descends, depth first, into the sorted
// subfolders, and registers each folder it enters with the catalog. The output list is shared by
// all arguments, so the file limit applies to their sum.
void Walk(const fs::path& folder, const fs::path& top, int depth, Catalog& catalog, std::vector<Input>& out,
          std::vector<std::string>& problems) {
  catalog.AddFolder(folder.string());
  for (const std::string& f : FormFilesIn(folder.string())) {
    if (out.size() >= kMaxFiles) {
      problems.push_back(folder.string() + ": more than " + std::to_string(kMaxFiles) + " form files; the rest left out");
      return;
    }
    out.push_back({f, fs::path(f).lexically_relative(top).string()});
  }
  // The folder named has depth 1, so at depth 16 files are still listed but subfolders are not
  // entered.
  if (depth >= kMaxFolderDepth) return;
  std::vector<fs::path> subs;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code tec;
    // Skipping symbolic links keeps a link to a parent folder from causing a loop. The separate
    // tec lets the scan go on past an unreadable entry.
    if (it->is_directory(tec) && !it->is_symlink(tec)) subs.push_back(it->path());
  }
  std::sort(subs.begin(), subs.end());
  for (const fs::path& s : subs) Walk(s, top, depth + 1, catalog, out, problems);
}

}  // namespace

std::vector<Input> CollectInputs(const std::vector<std::string>& args, Catalog& catalog,
                                 std::vector<std::string>& problems) {
  std::vector<Input> out;
  for (const std::string& a : args) {
    std::error_code ec;
    if (fs::is_directory(a, ec)) {
      Walk(fs::path(a), fs::path(a), 1, catalog, out, problems);
      continue;
    }
    // Anything else is tried as a file; a missing one is refused with the reason when opened.
    catalog.AddFile(a);
    out.push_back({a, fs::path(a).filename().string()});
  }
  return out;
}

std::string PictureName(const std::string& label, std::vector<std::string>& used) {
  std::string base = fs::path(label).replace_extension().string();
  for (char& c : base)
    if (c == '/' || c == '\\') c = '_';
  if (base.empty() || base == "." || base == "..") base = "form";
  std::string name = base + ".png";
  // Labels "a/b.dfm" and "a_b.lfm" both flatten to "a_b.png"; the second becomes "a_b-2.png".
  for (int k = 2; std::any_of(used.begin(), used.end(), [&](const std::string& u) { return vcl::SameText(u, name); }); ++k)
    name = base + "-" + std::to_string(k) + ".png";
  used.push_back(name);
  return name;
}

}  // namespace formview
