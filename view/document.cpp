/*
 * Builds one run of numbered pages from files and folders and answers name, size and render
 * requests by page number. Open turns each argument into files and passes them to OpenOne, which
 * tells the kind from the first bytes and gives the resulting source to Add. Add lists a source's
 * pages behind those already there, so argument order is page order. The page list points into
 * sources that the document owns.
 */
#include "view/document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "view/natural_order.h"

namespace view {

namespace fs = std::filesystem;

Document::Document() = default;
Document::~Document() = default;

FileKind SniffKind(const std::string& head) {
  // compare stops at the end of a short head, so a file of three bytes, or none, is simply unequal
  // here.
  if (head.compare(0, 5, "%PDF-") == 0) return FileKind::Pdf;
  if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return FileKind::Png;
  // Indexing needs the length check first. The casts matter where char is signed: the byte 0xFF
  // would otherwise read as -1 and never match.
  if (head.size() >= 3 && static_cast<unsigned char>(head[0]) == 0xFF && static_cast<unsigned char>(head[1]) == 0xD8 &&
      static_cast<unsigned char>(head[2]) == 0xFF)
    return FileKind::Jpeg;
  if (head.compare(0, 2, "BM") == 0) return FileKind::Bmp;
  return FileKind::Unknown;
}

std::string ReadHead(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot open: ") + std::strerror(errno));
  std::string head(limit, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (in.bad()) throw std::runtime_error(std::string("cannot read: ") + std::strerror(errno));
  // A file shorter than limit ends the read early without setting bad(), so the zero padding is
  // cut off: a 10-byte file gives a 10-byte head.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

namespace {

// A line naming the file once: the toolkit's file errors name it already.
std::string Problem(const std::string& path, const std::string& what) {
  return what.find(path) != std::string::npos ? what : path + ": " + what;
}

bool PictureExtension(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

}  // namespace

void Document::Add(std::unique_ptr<PageSource> source) {
  // A 3-page PDF followed by a picture gives indexes 0, 1, 2 and then 0, so page 4 is the
  // picture's only page. The raw pointer stays valid because moving the unique_ptr into FSources
  // does not move the source itself.
  for (int i = 0; i < source->PageCount(); ++i) FPages.push_back(PageRef{source.get(), i});
  FSources.push_back(std::move(source));
}

void Document::Open(const std::vector<std::string>& args, std::vector<std::string>& problems) {
  for (const std::string& arg : args) {
    std::error_code ec;
    // A path that cannot be examined also counts as no folder here, so OpenOne reports the reason.
    if (!fs::is_directory(arg, ec)) {
      OpenOne(arg, problems);
      continue;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec))
      if (PictureExtension(it->path()) && it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) {
      problems.push_back(arg + ": cannot list the folder: " + ec.message());
      continue;
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return NaturalLess(a.filename().string(), b.filename().string()); });
    if (files.empty()) problems.push_back(arg + ": no PNG, JPEG or BMP files in the folder");
    for (const fs::path& f : files) OpenOne(f.string(), problems);
  }
}

void Document::OpenOne(const std::string& path, std::vector<std::string>& problems) {
  const std::string name = fs::path(path).filename().string();
  try {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec) throw std::runtime_error(ec.message());  // the system's reason
    // Checked before opening, since opening a named pipe could block until something writes to it.
    if (!fs::is_regular_file(st)) throw std::runtime_error("not a regular file");
    // Enough to tell the kind and, for a picture, its size.
    const std::string head = ReadHead(path, kHeadBytes);
    switch (SniffKind(head)) {
      case FileKind::Pdf:
        Add(OpenPdf(path, name));
        break;
      case FileKind::Png:
      case FileKind::Jpeg:
      case FileKind::Bmp:
        Add(OpenPicture(path, name, head));
        break;
      case FileKind::Unknown:
        throw std::runtime_error("not a PDF, PNG, JPEG or BMP file");
    }
  } catch (const std::exception& e) {
    problems.push_back(Problem(path, e.what()));
  }
}

// Page 1 is entry 0. Page 0 wraps to a huge index, so at() throws std::out_of_range for it as for
// a page past the end.
const std::string& Document::PageName(int page) const { return FPages.at(static_cast<std::size_t>(page - 1)).source->Name(); }

Size Document::PageSize(int page) const {
  const PageRef& r = FPages.at(static_cast<std::size_t>(page - 1));
  return r.source->PageSize(r.index);
}

bool Document::Banded(int page) const { return FPages.at(static_cast<std::size_t>(page - 1)).source->Banded(); }

gfx::Image Document::Render(int page, Size size, int top, int rows) const {
  const PageRef& r = FPages.at(static_cast<std::size_t>(page - 1));
  return r.source->Render(r.index, size, top, rows);
}

}  // namespace view
