#pragma once
// The form files a command line names: files as given, folders as their form files (and
// those of their subfolders), in name order.
#include <cstddef>
#include <string>
#include <vector>

#include "form/ancestry.h"

namespace formview {

constexpr int kMaxFolderDepth = 16;
constexpr std::size_t kMaxFiles = 100000;

struct Input {
  std::string path;
  std::string label;  // the path relative to the folder named, or the file's name
};

// Each form file named, the folders' ones in name order; every file and folder is also put
// in the catalog where ancestors are looked for. problems gets one line per argument that is
// neither a file nor a folder, or past kMaxFiles.
std::vector<Input> CollectInputs(const std::vector<std::string>& args, Catalog& catalog,
                                 std::vector<std::string>& problems);

// A PNG file name for a form, from its label: folders joined with '_', ".png" for the
// extension; unique among the names already in used (which gets it).
std::string PictureName(const std::string& label, std::vector<std::string>& used);

}  // namespace formview
