#pragma once
// Inherited forms and inline frames: a description that changes an ancestor's (the root read
// as `inherited`) or that places a frame (`inline Frame1: TFrame1`) is merged over the
// ancestor's description, found by class name in a catalog of form files. The result is a
// plain description with no inherited objects left, which the loader reads as it reads any
// other; a frame merged with its contents keeps the inline flag, so that the lenient reader
// shows it as a plain container rather than a hatched box.
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/streaming/dfm.h"

namespace formview {

// The form files an ancestor may be found in: the files given, the files of their folders and
// of the folders added. Folders are read when an ancestor is first looked for, and each
// description in them at most once.
class Catalog {
 public:
  void AddFile(const std::string& path);
  void AddFolder(const std::string& folder);
  // A folder named to be searched (--search): also where FindByNames looks.
  void AddSearchFolder(const std::string& folder);

  struct Entry {
    std::string path;
    std::string rootClass;
    std::set<std::string> names;       // the component names of the description, in upper case
    std::set<std::string> introduced;  // those of them that it does not mark as inherited
    std::shared_ptr<const vcl::dfm::Object> description;
  };
  // The description whose root is of className, or null.
  const Entry* FindClass(std::string_view className);
  // The description other than the one at path whose components include every name of
  // names, the one with fewest other components first: among those that make (not inherit)
  // all of them first, so that a sibling which only changes the same components loses to
  // the form that has them. Only the descriptions in path's folder and in the search folders
  // are candidates. Null when there is none.
  const Entry* FindByNames(const std::set<std::string>& names, const std::string& path);
  // The ancestor class that the unit source beside path (the same name, .pas or .pp) gives
  // className ("TForm2 = class(TForm1)"), or empty.
  static std::string AncestorFromSource(const std::string& path, std::string_view className);

 private:
  void IndexAll();
  const Entry* Load(const std::string& path);
  std::vector<std::string> FPending;           // files not read yet
  std::set<std::string> FKnown;                // every path added, files and folders
  std::set<std::string> FSearch;               // the search folders, as fs::path strings
  std::map<std::string, Entry> FEntries;       // by path; rootClass empty for a damaged file
};

// Form files in a folder: .dfm, .lfm and .xfm, by name.
std::vector<std::string> FormFilesIn(const std::string& folder);
bool IsFormFile(const std::string& path);

class Ancestry {
 public:
  static constexpr int kMaxChain = 16;           // ancestors above one another, frames within frames
  static constexpr std::size_t kMaxObjects = 10000;  // objects in one merged description

  explicit Ancestry(Catalog& catalog) : FCatalog(catalog) {}
  // Replaces desc (read from path) by its merged form. Every ancestor or frame that is
  // missing, circular or too deep is a note, and what it would have given is left out.
  void Resolve(vcl::dfm::Object& desc, const std::string& path, std::vector<std::string>& notes);

 private:
  struct Work;
  std::shared_ptr<const vcl::dfm::Object> Resolved(const Catalog::Entry& entry, Work& w);
  vcl::dfm::Object ResolveRoot(const vcl::dfm::Object& desc, const std::string& path, Work& w);
  void ExpandChildren(vcl::dfm::Object& o, const std::string& path, Work& w, int depth);
  vcl::dfm::Object MergeOver(const vcl::dfm::Object& base, const vcl::dfm::Object& over, const std::string& path,
                             Work& w, int depth);
  Catalog& FCatalog;
  std::map<std::string, std::shared_ptr<const vcl::dfm::Object>> FResolved;  // by path
};

}  // namespace formview
