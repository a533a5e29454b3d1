#pragma once
// A document: the pages of every file and folder named on the command line, in order. A PDF
// gives its pages, a picture file (PNG, JPEG, BMP) one page, a folder its picture files in
// natural name order. What cannot be opened is reported and left out, and so is a folder's
// entry that is not a regular file.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "view/scale.h"
#include "vcl/gfx/framebuffer.h"

namespace view {

// Pixels per inch of a PDF page at 100 %.
constexpr double kScreenDpi = 96.0;
// Input bounds: a PDF is read whole and kept while it is shown (a picture file is read whole
// when it is decoded, up to vcl::base::kMaxPictureBytes); the first bytes read to tell a
// file's kind and a picture's size.
constexpr std::size_t kMaxDocumentBytes = std::size_t{1} << 30;
constexpr std::size_t kHeadBytes = std::size_t{64} << 10;
// A JPEG's frame header may follow large metadata (a camera's preview, a colour profile):
// when it is not in the first kHeadBytes, up to this many are read to find it.
constexpr std::size_t kMaxJpegHeadBytes = std::size_t{4} << 20;
// The largest page picture made at any zoom, so that a huge page or a high zoom stays
// within memory: each side and the area.
constexpr int kMaxPageSide = 8192;
constexpr long long kMaxPageArea = 32LL << 20;

class PictureCache;

// The pages of one file.
class PageSource {
 public:
  explicit PageSource(std::string name) : FName(std::move(name)) {}
  virtual ~PageSource() = default;
  PageSource(const PageSource&) = delete;
  PageSource& operator=(const PageSource&) = delete;

  const std::string& Name() const { return FName; }  // the file's name without its folder
  // The file as it was named on the command line (or found in a folder named there).
  const std::string& Path() const { return FPath.empty() ? FName : FPath; }
  void SetPath(std::string path) { FPath = std::move(path); }
  virtual int PageCount() const = 0;
  // A page's size in pixels at 100 %; throws std::runtime_error when the page is unreadable.
  virtual Size PageSize(int index) = 0;
  // Rows [top, top + rows) of page index scaled to size. Throws std::runtime_error.
  virtual gfx::Image Render(int index, Size size, int top, int rows) = 0;
  // Whether Render makes part of a page at a fraction of the whole page's cost.
  virtual bool Banded() const = 0;
  // Whether the source is one picture file, left out of the document when its data turns
  // out bad.
  virtual bool Picture() const { return false; }

 private:
  std::string FName;
  std::string FPath;
};

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Adds the pages of each argument in turn. Each argument that cannot be opened adds one
  // line "NAME: what is wrong" to problems and nothing else.
  void Open(const std::vector<std::string>& args, std::vector<std::string>& problems);
  // Adds a source of one's own (tests, benchmarks).
  void Add(std::unique_ptr<PageSource> source);

  int PageCount() const { return static_cast<int>(FPages.size()); }
  // Pages are numbered from 1.
  const std::string& PageName(int page) const;
  const std::string& PagePath(int page) const;
  Size PageSize(int page) const;
  bool Banded(int page) const;
  gfx::Image Render(int page, Size size, int top, int rows) const;
  // The page's source and its number there (from 0), for rendering on another thread: they
  // stay while the document lives, whatever pages are removed.
  PageSource* Source(int page, int& index) const;
  // Whether the page is a picture file, left out when its data turns out bad.
  bool Picture(int page) const;
  // Leaves the page out; the pages after it move up by one.
  void Remove(int page);

 private:
  struct PageRef {
    PageSource* source;
    int index;
  };
  void OpenOne(const std::string& arg, std::vector<std::string>& problems);
  std::vector<std::unique_ptr<PageSource>> FSources;
  std::vector<PageRef> FPages;
  std::shared_ptr<PictureCache> FPictures;
};

// The first bytes of a regular file, at most limit. Throws std::runtime_error with the
// system's reason.
std::string ReadHead(const std::string& path, std::size_t limit);

// A PDF file's pages (pdf_source.cpp). Throws std::runtime_error with a clear reason for an
// encrypted, damaged or empty PDF.
std::unique_ptr<PageSource> OpenPdf(const std::string& path, const std::string& name);
// The one whole picture a document keeps decoded at its own size (picture_source.cpp): the
// last one shown larger than a thumbnail, so that zooming it again decodes nothing.
std::shared_ptr<PictureCache> MakePictureCache();
// A picture file as one page (picture_source.cpp): the size is read from head, the file's
// first bytes, now; the pixels when the page is rendered, decoded no larger than needed
// (a JPEG thumbnail at a fraction of its size).
std::unique_ptr<PageSource> OpenPicture(const std::string& path, const std::string& name, const std::string& head,
                                        std::shared_ptr<PictureCache> cache);
// Decodes a picture file with the toolkit's picture loading (BMP, every PNG kind, baseline and
// progressive JPEG) for showing at minWidth x minHeight or less (0 x 0: the whole picture);
// translucent pixels are shown over white paper.
gfx::Image LoadPicture(const std::string& path, int minWidth = 0, int minHeight = 0);

}  // namespace view
