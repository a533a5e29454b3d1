// Picture files as pages: the size comes from the file's header when it is opened, the pixels
// from a decode when the page is rendered. A thumbnail decodes the picture no larger than it
// needs (a JPEG at 1/2, 1/4 or 1/8 of its size); a page larger than a thumbnail decodes the
// whole picture once and keeps it, the document's one whole picture, for the next zoom.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <span>
#include <stdexcept>

#include "vcl/base/files.h"
#include "vcl/gfx/picture.h"
#include "view/document.h"

namespace view {

class PictureCache {
 public:
  // The whole picture of path, decoded now unless it is the one kept. One whole picture is
  // decoded at a time, whatever the threads.
  std::shared_ptr<const gfx::Image> Whole(const std::string& path, std::size_t bytes) {
    std::lock_guard<std::mutex> whole(FWholeMutex);
    {
      std::lock_guard<std::mutex> lock(FMutex);
      if (FImage && FPath == path) return FImage;
      FImage.reset();  // given back before the next one is decoded: one whole picture at a time
    }
    const Reservation r(*this, bytes);
    auto img = std::make_shared<const gfx::Image>(LoadPicture(path));
    std::lock_guard<std::mutex> lock(FMutex);
    FPath = path;
    FImage = img;
    return img;
  }
  // Memory for decoding, shared by the threads that decode: a decode waits while others hold
  // more than the budget between them (one alone always goes ahead).
  class Reservation {
   public:
    Reservation(PictureCache& c, std::size_t bytes) : FCache(c), FBytes(bytes) {
      std::unique_lock<std::mutex> lock(c.FMutex);
      c.FFreed.wait(lock, [&] { return c.FReserved == 0 || c.FReserved + bytes <= kDecodeBudget; });
      c.FReserved += bytes;
    }
    ~Reservation() {
      {
        std::lock_guard<std::mutex> lock(FCache.FMutex);
        FCache.FReserved -= FBytes;
      }
      FCache.FFreed.notify_all();
    }
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;

   private:
    PictureCache& FCache;
    std::size_t FBytes;
  };
  static constexpr std::size_t kDecodeBudget = std::size_t{512} << 20;
  // The picture kept, when it is path's; else null.
  std::shared_ptr<const gfx::Image> Kept(const std::string& path) {
    std::lock_guard<std::mutex> lock(FMutex);
    return FImage && FPath == path ? FImage : nullptr;
  }

 private:
  std::mutex FMutex, FWholeMutex;
  std::condition_variable FFreed;
  std::size_t FReserved = 0;
  std::string FPath;
  std::shared_ptr<const gfx::Image> FImage;
};

std::shared_ptr<PictureCache> MakePictureCache() { return std::make_shared<PictureCache>(); }

namespace {

// The picture's size from its first bytes (those read); throws for a header it cannot use.
Size HeaderSize(const std::string& path, const std::string& head) {
  gfx::PictureSize s;
  if (!gfx::pictureSize(head, s) &&
      (head.size() < kHeadBytes || !gfx::pictureSize(ReadHead(path, kMaxJpegHeadBytes), s)))
    throw std::runtime_error("damaged JPEG header (no frame size found)");
  return Size{s.width, s.height};
}

class PictureSource final : public PageSource {
 public:
  PictureSource(std::string path, std::string name, Size size, bool jpeg, std::shared_ptr<PictureCache> cache)
      : PageSource(std::move(name)), FPath(std::move(path)), FSize(size), FJpeg(jpeg), FCache(std::move(cache)) {}
  int PageCount() const override { return 1; }
  bool Banded() const override { return false; }
  bool Picture() const override { return true; }
  Size PageSize(int) override { return FSize; }
  gfx::Image Render(int, Size size, int top, int rows) override {
    // At most half the picture on each side: a thumbnail, decoded small unless the whole
    // picture is kept already.
    const bool small = 2 * size.width <= FSize.width && 2 * size.height <= FSize.height;
    // A decode holds its pixels and a scaled copy: about twice 4 bytes a pixel decoded.
    const std::size_t wholeBytes = 8 * static_cast<std::size_t>(FSize.width) * static_cast<std::size_t>(FSize.height);
    std::shared_ptr<const gfx::Image> whole = small ? FCache->Kept(FPath) : FCache->Whole(FPath, wholeBytes);
    gfx::Image own;
    if (!whole) {
      // A JPEG decodes at a scale less than twice the size asked for, down to an eighth.
      std::size_t bytes = wholeBytes;
      if (FJpeg)
        bytes = 8 * static_cast<std::size_t>(std::min(FSize.width, std::max(2 * size.width, (FSize.width + 7) / 8))) *
                static_cast<std::size_t>(std::min(FSize.height, std::max(2 * size.height, (FSize.height + 7) / 8)));
      const PictureCache::Reservation r(*FCache, bytes);
      own = LoadPicture(FPath, size.width, size.height);
    }
    const gfx::Image& img = whole ? *whole : own;
    rows = std::clamp(rows, 0, size.height - top);
    if (img.width == size.width && img.height == size.height) {
      if (top == 0 && rows == size.height) return whole ? gfx::Image(img) : std::move(own);
      gfx::Image part;
      part.width = size.width;
      part.height = rows;
      part.pixels.assign(img.pixels.begin() + static_cast<std::ptrdiff_t>(top) * size.width,
                         img.pixels.begin() + static_cast<std::ptrdiff_t>(top + rows) * size.width);
      return part;
    }
    return AreaAverage(img, size.width, size.height, top, rows);
  }

 private:
  std::string FPath;
  Size FSize;
  bool FJpeg;
  std::shared_ptr<PictureCache> FCache;
};

}  // namespace

std::unique_ptr<PageSource> OpenPicture(const std::string& path, const std::string& name, const std::string& head,
                                        std::shared_ptr<PictureCache> cache) {
  return std::make_unique<PictureSource>(path, name, HeaderSize(path, head),
                                         gfx::sniffPicture(head) == gfx::PictureKind::Jpeg, std::move(cache));
}

gfx::Image LoadPicture(const std::string& path, int minWidth, int minHeight) {
  const std::string bytes = vcl::base::readFile(path, vcl::base::kMaxPictureBytes);
  const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  gfx::Image img = (minWidth > 0 ? gfx::decodePicture(file, minWidth, minHeight) : gfx::decodePicture(file, false)).image;
  if (img.width <= 0 || img.height <= 0) throw std::runtime_error("the picture has no pixels");
  if (img.alpha) {
    // Straight alpha over white: c * a + 255 * (1 - a) on each channel.
    for (gfx::Color& px : img.pixels) {
      const unsigned a = px >> 24;
      const auto over = [a](unsigned c) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
      px = gfx::rgb(over(gfx::redOf(px)), over(gfx::greenOf(px)), over(gfx::blueOf(px)));
    }
    img.alpha = false;
  }
  return img;
}

}  // namespace view
