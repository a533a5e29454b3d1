/*
 * Turns a list of file and folder paths into one run of numbered pages taken from PDFs and
 * pictures. Open() expands folders and hands files to OpenOne(), which tells the kind from the
 * first bytes, makes a page source and passes it to Add(). FSources owns the sources, while FPages
 * holds one entry per page with a bare pointer and the page's index in its source. The page
 * methods look up a page number counted from 1 there and forward to the source. A file that fails
 * adds a line to the problems and the rest still open.
 */
#include "view/document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "vcl/gfx/picture.h"
#include "view/natural_order.h"

namespace view {

namespace fs = std::filesystem;

Document::Document() : FPictures(MakePictureCache()) {}
Document::~Document() = default;

std::string ReadHead(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot open: ") + std::strerror(errno));
  std::string head(limit, '\0');
  // A file shorter than limit sets the end and fail bits but not bad(), so it is no error: 40
  // bytes read under a limit of 100 give a string of 40.
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (in.bad()) throw std::runtime_error(std::string("cannot read: ") + std::strerror(errno));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

namespace {

// A line naming the file once: the toolkit's file errors name it already.
std::string Problem(const std::string& path, const std::string& what) {
  return what.find(path) != std::string::npos ? what : path + ": " + what;
}

// What a folder entry is, when it is not a regular file.
std::string NotRegular(const fs::directory_entry& e) {
  std::error_code ec;
  const fs::file_status st = e.status(ec);
  // status() follows links, so a link to a missing target does not exist here, while is_symlink()
  // looks at the entry itself.
  if (ec || !fs::exists(st)) return e.is_symlink(ec) ? "a broken symbolic link" : "cannot be read";
  switch (st.type()) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a pipe (FIFO)";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "not a regular file";
  }
}

}  // namespace

void Document::Add(std::unique_ptr<PageSource> source) {
  // Runs before the move, which leaves source null. The stored pointer stays good because moving a
  // unique_ptr does not move the object it owns.
  for (int i = 0; i < source->PageCount(); ++i) FPages.push_back(PageRef{source.get(), i});
  FSources.push_back(std::move(source));
}

void Document::Open(const std::vector<std::string>& args, std::vector<std::string>& problems) {
  for (const std::string& arg : args) {
    std::error_code ec;
    // A path that cannot be examined is not a folder either, so OpenOne() gets it and reports the
    // reason.
    if (!fs::is_directory(arg, ec)) {
      OpenOne(arg, problems);
      continue;
    }
    // Entries are named by the path given (the folder as written, then the entry's name).
    std::vector<fs::path> files;
    std::vector<std::pair<fs::path, std::string>> skipped;
    for (fs::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
      // Separate from ec, so that one entry that cannot be examined does not end the listing.
      std::error_code fec;
      if (it->is_regular_file(fec)) {
        // Regular files with other extensions are passed over without a problem line. A file named
        // directly in args does not go through this test.
        if (gfx::pictureExtension(it->path().filename().string())) files.push_back(it->path());
      } else {
        skipped.emplace_back(it->path(), NotRegular(*it));
      }
    }
    // An error partway drops what was gathered from this folder; the next argument is still
    // handled.
    if (ec) {
      problems.push_back(arg + ": cannot list the folder: " + ec.message());
      continue;
    }
    const auto natural = [](const fs::path& a, const fs::path& b) {
      return NaturalLess(a.filename().string(), b.filename().string());
    };
    // Directory iteration has no specified order, and the order of files here becomes the page
    // order.
    std::sort(files.begin(), files.end(), natural);
    std::sort(skipped.begin(), skipped.end(), [&](const auto& a, const auto& b) { return natural(a.first, b.first); });
    for (const auto& [path, what] : skipped) problems.push_back(path.string() + ": " + what + ", left out");
    if (files.empty()) problems.push_back(arg + ": no " + std::string(gfx::kDecodableKinds) + " files in the folder");
    for (const fs::path& f : files) OpenOne(f.string(), problems);
  }
}

void Document::OpenOne(const std::string& path, std::vector<std::string>& problems) {
  const std::string name = fs::path(path).filename().string();
  try {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec) throw std::runtime_error(ec.message());  // the system's reason
    // Checked before ReadHead(), because opening a pipe for reading can block until something
    // writes to it.
    if (!fs::is_regular_file(st)) throw std::runtime_error("not a regular file");
    // Enough to tell the kind and, for a picture, its size.
    const std::string head = ReadHead(path, kHeadBytes);
    const gfx::PictureKind kind = gfx::sniffPicture(head);
    std::unique_ptr<PageSource> source;
    if (kind == gfx::PictureKind::Pdf)
      source = OpenPdf(path, name);
    else if (gfx::decodable(kind))
      source = OpenPicture(path, name, head, FPictures);
    else
      throw std::runtime_error(std::string("not a PDF, ") + gfx::kDecodableKinds + " file");
    // Has to come before Add(), which takes the source away.
    source->SetPath(path);
    Add(std::move(source));
  } catch (const std::exception& e) {
    problems.push_back(Problem(path, e.what()));
  }
}

const std::string& Document::PageName(int page) const { return FPages.at(static_cast<std::size_t>(page - 1)).source->Name(); }

const std::string& Document::PagePath(int page) const { return FPages.at(static_cast<std::size_t>(page - 1)).source->Path(); }

// After a PDF of 3 pages, page 4 is index 0 of the next source. Page 0 or one past the end makes
// at() throw std::out_of_range.
Size Document::PageSize(int page) const {
  const PageRef& r = FPages.at(static_cast<std::size_t>(page - 1));
  return r.source->PageSize(r.index);
}

bool Document::Banded(int page) const { return FPages.at(static_cast<std::size_t>(page - 1)).source->Banded(); }

// The document keeps ownership of the source returned.
PageSource* Document::Source(int page, int& index) const {
  const PageRef& r = FPages.at(static_cast<std::size_t>(page - 1));
  index = r.index;
  return r.source;
}

bool Document::Picture(int page) const { return FPages.at(static_cast<std::size_t>(page - 1)).source->Picture(); }

// Later pages move down by one. Unlike the lookups through at(), erase() does not check its
// position, so page must be between 1 and the page count.
void Document::Remove(int page) {
  FPages.erase(FPages.begin() + static_cast<std::ptrdiff_t>(page - 1));  // the source stays: other pages may be its
}

gfx::Image Document::Render(int page, Size size, int top, int rows) const {
  const PageRef& r = FPages.at(static_cast<std::size_t>(page - 1));
  return r.source->Render(r.index, size, top, rows);
}

}  // namespace view
