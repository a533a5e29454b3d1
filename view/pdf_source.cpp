// PDF pages through poppler's C++ interface; no poppler type leaves this file. Sizes come from
// one document on the main thread; renderings, from any thread, one at a time, from another.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <signal.h>
#include <stdexcept>
#include <thread>

#include "vcl/base/files.h"
#include "view/document.h"
#include "view/pdf_helper.h"

namespace view {
namespace {

// The library's own diagnostics would go to standard error for every damaged object; the
// program reports one clear line per file instead.
void Quiet(const std::string&, void*) {}

// The library's colour management shares its profiles between documents without a lock (with
// a document a thread, the thread sanitizer shows two threads' renderings writing and freeing
// the same memory in it, and a run under load crashed with a double free): one rendering at a
// time in the process. Helper processes (pdf_helper.h) have a library each, so the pages
// render side by side there; in the viewer itself only when no helper can be started.
std::mutex& LibraryLock() {
  static std::mutex m;
  return m;
}

// A document that renders, its pages and its renderer.
struct Worker {
  std::unique_ptr<poppler::document> doc;
  std::vector<std::unique_ptr<poppler::page>> pages;
  poppler::page_renderer renderer;
  poppler::page* Page(int index) {
    auto& p = pages.at(static_cast<std::size_t>(index));
    if (!p) p.reset(doc->create_page(index));
    if (!p) throw std::runtime_error("page " + std::to_string(index + 1) + " cannot be read");
    return p.get();
  }
};
// A rendering document over data, which must outlive it.
std::unique_ptr<Worker> MakeWorker(const char* data, std::size_t size) {
  if (size > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("too large");
  auto made = std::make_unique<Worker>();
  made->doc.reset(poppler::document::load_from_raw_data(data, static_cast<int>(size)));
  if (!made->doc || made->doc->is_locked()) throw std::runtime_error("damaged PDF (cannot be read again)");
  made->pages.resize(static_cast<std::size_t>(std::max(0, made->doc->pages())));
  made->renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  made->renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  made->renderer.set_image_format(poppler::image::format_argb32);
  made->renderer.set_paper_color(0xFFFFFFFFu);
  return made;
}

// Rows [top, top + rows) of page index scaled to size, as premultiplied 0xAARRGGBB words on
// opaque paper: the framebuffer's own layout.
gfx::Image RenderRows(Worker& w, int index, Size size, int top, int rows) {
  poppler::page* page = w.Page(index);
  const poppler::rectf r = page->page_rect();
  double pw = r.width(), ph = r.height();
  const auto o = page->orientation();
  if (o == poppler::page::landscape || o == poppler::page::seascape) std::swap(pw, ph);
  if (!(pw >= 1 && ph >= 1 && pw < 1e6 && ph < 1e6))
    throw std::runtime_error("page " + std::to_string(index + 1) + " has no usable size");
  const double xres = 72.0 * size.width / pw, yres = 72.0 * size.height / ph;
  rows = std::max(0, std::min(rows, size.height - top));
  poppler::image img = w.renderer.render_page(page, xres, yres, 0, top, size.width, rows);
  if (!img.is_valid() || img.width() != size.width || img.height() != rows)
    throw std::runtime_error("page " + std::to_string(index + 1) + " cannot be rendered");
  gfx::Image out;
  out.width = size.width;
  out.height = rows;
  out.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const char* src = img.const_data() + static_cast<std::ptrdiff_t>(y) * img.bytes_per_row();
    gfx::Color* dst = out.pixels.data() + static_cast<std::size_t>(y) * size.width;
    std::memcpy(dst, src, static_cast<std::size_t>(size.width) * 4);
    for (int x = 0; x < size.width; ++x) dst[x] |= 0xFF000000u;
  }
  return out;
}

// Helpers at most: one a core, up to eight.
int MostHelpers() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

class PdfSource final : public PageSource {
 public:
  PdfSource(std::string name, std::string bytes) : PageSource(std::move(name)), FBytes(std::move(bytes)) {
    static const bool quiet = (poppler::set_debug_error_function(Quiet, nullptr), true);
    (void)quiet;
    if (FBytes.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("too large");
    // The document reads from FBytes, which lives as long as it does.
    FDoc.reset(poppler::document::load_from_raw_data(FBytes.data(), static_cast<int>(FBytes.size())));
    if (!FDoc) throw std::runtime_error("damaged or not a PDF (cannot be read)");
    if (FDoc->is_locked()) throw std::runtime_error("encrypted: the PDF needs a password, which this program does not take");
    const int n = FDoc->pages();
    if (n <= 0) throw std::runtime_error("damaged PDF: no pages");
    FPages.resize(static_cast<std::size_t>(n));
    FSizes.resize(static_cast<std::size_t>(n));
  }

  int PageCount() const override { return static_cast<int>(FPages.size()); }
  bool Banded() const override { return true; }

  Size PageSize(int index) override {
    Info& s = Page(index);
    return Size{std::max(1, static_cast<int>(std::lround(s.points[0] * kScreenDpi / 72.0))),
                std::max(1, static_cast<int>(std::lround(s.points[1] * kScreenDpi / 72.0)))};
  }

  // Any thread: by a helper process when one can be started, else here one at a time, through
  // a document of its own apart from the one that tells sizes, so that the main thread never
  // waits for a rendering.
  gfx::Image Render(int index, Size size, int top, int rows) override {
    std::call_once(FHelpersMade, [this] { FHelpers = PdfHelpers::Start(FBytes, MostHelpers()); });
    if (FHelpers) {
      try {
        return FHelpers->Render(index, size, top, rows);
      } catch (const PdfHelpersUnavailable&) {
      }
    }
    std::lock_guard<std::mutex> lock(LibraryLock());
    if (!FRender) {
      FRender = MakeWorker(FBytes.data(), FBytes.size());
      FRender->pages.resize(FPages.size());
    }
    return RenderRows(*FRender, index, size, top, rows);
  }

 private:
  struct Info {
    double points[2] = {0, 0};  // width and height as shown, in points
  };
  // The page object and its size, made the first time the page is needed.
  Info& Page(int index) {
    // at() throws for an index out of range, which also covers the unchecked access to FSizes, a
    // vector of the same length.
    auto& p = FPages.at(static_cast<std::size_t>(index));
    Info& s = FSizes[static_cast<std::size_t>(index)];
    if (!p) {
      p.reset(FDoc->create_page(index));
      if (!p) throw std::runtime_error("page " + std::to_string(index + 1) + " cannot be read");
      const poppler::rectf r = p->page_rect();
      double w = r.width(), h = r.height();
      const auto o = p->orientation();
      // The rectangle does not take the page's rotation into account, so a quarter turn swaps the
      // sides: 612 x 792 is shown as 792 x 612.
      if (o == poppler::page::landscape || o == poppler::page::seascape) std::swap(w, h);
      // Written as a negated "all good" test so that a NaN, which fails every comparison, is
      // refused as well.
      if (!(w >= 1 && h >= 1 && w < 1e6 && h < 1e6)) {
        // With the slot emptied, a later call checks again and throws again, instead of returning
        // a zero size that Render would divide by.
        p.reset();
        throw std::runtime_error("page " + std::to_string(index + 1) + " has no usable size");
      }
      s.points[0] = w;
      s.points[1] = h;
    }
    return s;
  }

  std::string FBytes;
  std::unique_ptr<poppler::document> FDoc;  // the main thread's: page count and sizes
  std::vector<std::unique_ptr<poppler::page>> FPages;
  std::vector<Info> FSizes;
  std::unique_ptr<Worker> FRender;  // the rendering document; used under LibraryLock only
  std::once_flag FHelpersMade;
  std::unique_ptr<PdfHelpers> FHelpers;  // null: none can be started
};

}  // namespace

std::unique_ptr<PageSource> OpenPdf(const std::string& path, const std::string& name) {
  return std::make_unique<PdfSource>(name, vcl::base::readFile(path, kMaxDocumentBytes));
}

}  // namespace view

namespace view {
namespace {

bool ReadWhole(int fd, void* to, std::size_t size) {
  auto* p = static_cast<char*>(to);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteWhole(int fd, const void* from, std::size_t size) {
  const auto* p = static_cast<const char*>(from);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool Refuse(int channel, const std::string& why) {
  const std::string text = why.substr(0, static_cast<std::size_t>(kMaxPdfMessage));
  const PdfAnswer a{1, 0, 0, static_cast<std::int32_t>(text.size())};
  return WriteWhole(channel, &a, sizeof a) && WriteWhole(channel, text.data(), text.size());
}

// What a request may ask: a page of the document, within the viewer's own picture bounds.
bool Valid(const PdfRequest& q, int pages) {
  return q.index >= 0 && q.index < pages && q.width >= 1 && q.height >= 1 && q.width <= kMaxPageSide &&
         q.height <= kMaxPageSide && static_cast<long long>(q.width) * q.height <= kMaxPageArea && q.top >= 0 &&
         q.top < q.height && q.rows >= 1 && q.rows <= q.height - q.top;
}

}  // namespace

int ServePdfRequests(int channel, int document) {
  // The helper ends when its channel closes, which the viewer's end does however the viewer
  // ends. (Not a parent-death signal: that comes when the thread that started the helper
  // ends, and helpers outlive the threads that start them.)
  signal(SIGPIPE, SIG_IGN);
  poppler::set_debug_error_function(Quiet, nullptr);
  struct stat st {};
  if (fstat(document, &st) != 0 || st.st_size <= 0 || static_cast<std::size_t>(st.st_size) > kMaxDocumentBytes) return 2;
  const auto size = static_cast<std::size_t>(st.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, document, 0);
  if (map == MAP_FAILED) return 2;
  std::unique_ptr<Worker> w;
  std::string broken;
  try {
    w = MakeWorker(static_cast<const char*>(map), size);
  } catch (const std::exception& e) {
    broken = e.what();
  }
  for (PdfRequest q; ReadWhole(channel, &q, sizeof q);) {
    if (!w) {
      if (!Refuse(channel, broken)) return 1;
      continue;
    }
    if (!Valid(q, static_cast<int>(w->pages.size()))) {
      if (!Refuse(channel, "page " + std::to_string(q.index + 1) + ": a rendering out of bounds was asked")) return 1;
      continue;
    }
    gfx::Image img;
    try {
      img = RenderRows(*w, q.index, Size{q.width, q.height}, q.top, q.rows);
    } catch (const std::exception& e) {
      if (!Refuse(channel, e.what())) return 1;
      continue;
    }
    const PdfAnswer a{0, img.width, img.height, 0};
    if (!WriteWhole(channel, &a, sizeof a) ||
        !WriteWhole(channel, img.pixels.data(), img.pixels.size() * sizeof(gfx::Color)))
      return 1;
  }
  return 0;
}

}  // namespace view
