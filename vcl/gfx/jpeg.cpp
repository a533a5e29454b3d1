// JPEG reading through libjpeg. No libjpeg type leaves this file.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

// The library's headers expect size_t and FILE to be declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/picture.h"

namespace gfx {

namespace {

// Progressive files may hold many scans, each a pass over the whole picture: the time a
// file takes is about its scans times its pixels. Real encoders write about ten scans; the
// bound lets the largest picture (64 Mi pixels) have 16 and a small one many more, about a
// second's work either way. A scan costs at least as much as 64 Ki pixels (its headers, its
// tables), however small the picture.
constexpr std::uint64_t kMaxScanPixels = std::uint64_t{1} << 30;
constexpr std::uint64_t kMinScanPixels = std::uint64_t{1} << 16;

struct ErrorState {
  jpeg_error_mgr mgr;  // first, so that the library's pointer to it is a pointer to this
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX + 64];
};

[[noreturn]] void leave(j_common_ptr cinfo, const char* prefix) {
  auto* err = reinterpret_cast<ErrorState*>(cinfo->err);
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  std::snprintf(err->message, sizeof err->message, "%s%s", prefix, text);
  std::longjmp(err->jump, 1);
}

void onError(j_common_ptr cinfo) { leave(cinfo, ""); }

// Warnings are tolerated (stray bytes between markers are common), except that the data ends
// before the picture does: the library would fill the rest with grey.
void onMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) leave(cinfo, "truncated file: ");
}

void onProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  const std::uint64_t pixels =
      std::max<std::uint64_t>(kMinScanPixels, std::uint64_t{d->image_width} * std::uint64_t{d->image_height});
  const std::uint64_t most = std::max<std::uint64_t>(1, kMaxScanPixels / pixels);
  if (static_cast<std::uint64_t>(std::max(0, d->input_scan_number)) > most) {
    auto* err = reinterpret_cast<ErrorState*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "too many scans for the picture's size (more than %llu)",
                  static_cast<unsigned long long>(most));
    std::longjmp(err->jump, 1);
  }
}

class Reader {
 public:
  // Decodes at the smallest scale of 1/8, 1/4, 1/2 and 1 that keeps at least minWidth x
  // minHeight pixels (as stored, before any turn).
  Reader(std::span<const std::uint8_t> file, int minWidth, int minHeight)
      : file_(file), minWidth_(minWidth), minHeight_(minHeight) {}
  ~Reader() {
    if (created_) jpeg_destroy_decompress(&cinfo_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // False with message() set on any error. No object with a destructor lives in this frame,
  // since the library's error handler returns here with longjmp.
  bool read() {
    cinfo_.err = jpeg_std_error(&err_.mgr);
    err_.mgr.error_exit = onError;
    err_.mgr.emit_message = onMessage;
    if (setjmp(err_.jump)) return false;
    jpeg_create_decompress(&cinfo_);
    created_ = true;
    jpeg_mem_src(&cinfo_, file_.data(), static_cast<unsigned long>(file_.size()));
    jpeg_read_header(&cinfo_, TRUE);
    if (!sizeAllowed(cinfo_.image_width, cinfo_.image_height)) return false;
    cmyk_ = cinfo_.jpeg_color_space == JCS_CMYK || cinfo_.jpeg_color_space == JCS_YCCK;
    cinfo_.out_color_space = cmyk_ ? JCS_CMYK : JCS_RGB;
    progress_.progress_monitor = onProgress;
    cinfo_.progress = &progress_;
    for (unsigned d : {8u, 4u, 2u}) {
      if (minWidth_ <= 0 && minHeight_ <= 0) break;  // the whole picture
      const auto scaled = [d](JDIMENSION n) { return static_cast<int>((n + d - 1) / d); };
      if (scaled(cinfo_.image_width) >= minWidth_ && scaled(cinfo_.image_height) >= minHeight_) {
        cinfo_.scale_num = 1;
        cinfo_.scale_denom = d;
        break;
      }
    }
    jpeg_start_decompress(&cinfo_);
    const int w = static_cast<int>(cinfo_.output_width), h = static_cast<int>(cinfo_.output_height);
    const int comps = cinfo_.output_components;
    row_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(comps));
    image_.width = w;
    image_.height = h;
    image_.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    while (cinfo_.output_scanline < cinfo_.output_height) {
      const int y = static_cast<int>(cinfo_.output_scanline);
      JSAMPROW rows[1] = {row_.data()};
      if (jpeg_read_scanlines(&cinfo_, rows, 1) != 1) break;
      storeRow(y, comps);
    }
    jpeg_finish_decompress(&cinfo_);
    return true;
  }

  const char* message() const { return err_.message; }
  Image& image() { return image_; }

 private:
  bool sizeAllowed(std::uint64_t w, std::uint64_t h) {
    if (w > 0 && h > 0 && w <= static_cast<std::uint64_t>(kMaxSide) && h <= static_cast<std::uint64_t>(kMaxSide) &&
        w * h <= kMaxPicturePixels)
      return true;
    std::snprintf(err_.message, sizeof err_.message,
                  "image too large (%llux%llu, the limit is %d a side and %llu pixels)",
                  static_cast<unsigned long long>(w), static_cast<unsigned long long>(h), kMaxSide,
                  static_cast<unsigned long long>(kMaxPicturePixels));
    return false;
  }

  void storeRow(int y, int comps) {
    Color* px = image_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width);
    const std::uint8_t* s = row_.data();
    if (!cmyk_ || comps != 4) {
      for (int x = 0; x < image_.width; ++x, s += comps) px[x] = rgb(s[0], s[1], s[2]);
      return;
    }
    // Adobe's files store CMYK inverted (255 = no ink); the others store ink amounts.
    const bool inverted = cinfo_.saw_Adobe_marker;
    for (int x = 0; x < image_.width; ++x, s += 4) {
      unsigned c = s[0], m = s[1], yy = s[2], k = s[3];
      if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        yy = 255 - yy;
        k = 255 - k;
      }
      px[x] = rgb(static_cast<std::uint8_t>(c * k / 255), static_cast<std::uint8_t>(m * k / 255),
                  static_cast<std::uint8_t>(yy * k / 255));
    }
  }

  std::span<const std::uint8_t> file_;
  int minWidth_ = 0, minHeight_ = 0;
  jpeg_decompress_struct cinfo_{};
  ErrorState err_{};
  jpeg_progress_mgr progress_{};
  bool created_ = false;
  bool cmyk_ = false;
  std::vector<std::uint8_t> row_;
  Image image_;
};

}  // namespace

Image decodeJpeg(std::span<const std::uint8_t> file) { return decodeJpeg(file, 0, 0); }

Image decodeJpeg(std::span<const std::uint8_t> file, int minWidth, int minHeight) {
  if (file.size() < 4) throw CodecError("JPEG: truncated file (" + std::to_string(file.size()) + " bytes)");
  // The picture is shown turned as its EXIF data says; a quarter turn swaps the sides asked for.
  const int orientation = jpegOrientation(file);
  if (orientation >= 5) std::swap(minWidth, minHeight);
  Image img;
  {
    Reader r(file, minWidth, minHeight);
    if (!r.read()) throw CodecError(std::string("JPEG: ") + r.message());
    img = std::move(r.image());
  }  // the decoder's memory is given back before a turn takes a second copy
  return orientImage(std::move(img), orientation);
}

}  // namespace gfx
