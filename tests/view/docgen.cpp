/*
 * Makes small test documents whose pages can be told apart by colour: PDFs drawn with cairo, and
 * single pages as PNG or JPEG. The picture writers start from the same upright picture in memory
 * and then repack its pixels for the format, or turn them for an EXIF orientation. The PDF pages
 * take their square's colour and place from the same function and fractions, so one pixel check
 * fits every numbered page. The encrypted PDF is assembled by hand as text instead. Nothing is
 * kept between calls.
 */
#include "docgen.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "vcl/gfx/codecs.h"

namespace docgen {

// Each channel stays within 20 to 219, so the colour is never the white of the paper or the black
// of the bottom row. Page 1 gives (57, 111, 73) and page 2 gives (94, 202, 126). The multipliers
// share no factor with 200, so colours first repeat at page 201, which equals page 1.
gfx::Color PageColor(int page) {
  return gfx::rgb(static_cast<std::uint8_t>((page * 37) % 200 + 20), static_cast<std::uint8_t>((page * 91) % 200 + 20),
                  static_cast<std::uint8_t>((page * 53) % 200 + 20));
}

// A cairo error sticks to its object and turns later drawing into no-ops, so the calls go
// unchecked and the status is read once at the end.
void WritePdf(const std::string& path, int pages, int firstPage, double width, double height) {
  cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), width, height);
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < pages; ++i) {
    const int page = firstPage + i;
    const gfx::Color c = PageColor(page);
    cairo_set_source_rgb(cr, gfx::redOf(c) / 255.0, gfx::greenOf(c) / 255.0, gfx::blueOf(c) / 255.0);
    cairo_rectangle(cr, kSquareX * width, kSquareY * height, kSquareSize * width, kSquareSize * height);
    cairo_fill(cr);
    // A circle and a frame, so that the pages have shapes beside the text.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 3);
    // The radius follows the width alone, so the shape stays round on a page of any proportions.
    // The end angle is just over a full turn, which closes the circle.
    cairo_arc(cr, 0.7 * width, 0.75 * height, 0.1 * width, 0, 6.2832);
    cairo_stroke(cr);
    cairo_rectangle(cr, 20, 20, width - 40, height - 40);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 48);
    const std::string text = "Page " + std::to_string(page);
    cairo_move_to(cr, 60, 100);
    cairo_show_text(cr, text.c_str());
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so the status is read after it, to include write
  // errors, and before the surface is destroyed.
  cairo_surface_finish(s);
  const cairo_status_t st = cairo_surface_status(s);
  cairo_surface_destroy(s);
  // Nothing of cairo is alive now: its font caches go too, so that leak checks see none.
  cairo_debug_reset_static_data();
  // Thrown only after everything is released, so a failure leaks nothing.
  if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error(path + ": " + cairo_status_to_string(st));
}

namespace {

// The page picture every picture writer stores: white, the square, a black bottom row.
gfx::Image PagePicture(int page, int width, int height) {
  gfx::Image img;
  img.width = width;
  img.height = height;
  img.pixels.assign(static_cast<std::size_t>(width) * height, gfx::rgb(255, 255, 255));
  const gfx::Color c = PageColor(page);
  // The edges are cut to whole pixels and the end is exclusive: at 120 x 170 the square fills
  // columns 36 to 59 and rows 51 to 84.
  for (int y = static_cast<int>(kSquareY * height); y < static_cast<int>((kSquareY + kSquareSize) * height); ++y)
    for (int x = static_cast<int>(kSquareX * width); x < static_cast<int>((kSquareX + kSquareSize) * width); ++x)
      img.pixels[static_cast<std::size_t>(y) * width + x] = c;
  // The last row is index height - 1, so the picture needs a height of at least 1.
  for (int x = 0; x < width; ++x) img.pixels[static_cast<std::size_t>(height - 1) * width + x] = gfx::rgb(0, 0, 0);
  return img;
}

}  // namespace

void WritePng(const std::string& path, int page, int width, int height) {
  gfx::writeFile(path, gfx::encodePng(PagePicture(page, width, height)));
}

void WritePng(const std::string& path, int page, PngKind kind, int width, int height) {
  const gfx::Image img = PagePicture(page, width, height);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  std::vector<std::uint8_t> buf;
  int ok = 0;
  if (kind == PngKind::Palette) {
    // The order here fixes the indices written below: 0 white, 1 black, 2 the page colour. Any
    // pixel that is neither white nor black gets 2.
    const gfx::Color colours[] = {gfx::rgb(255, 255, 255), gfx::rgb(0, 0, 0), PageColor(page)};
    std::uint8_t map[9];
    for (int i = 0; i < 3; ++i) {
      map[i * 3] = gfx::redOf(colours[i]);
      map[i * 3 + 1] = gfx::greenOf(colours[i]);
      map[i * 3 + 2] = gfx::blueOf(colours[i]);
    }
    for (gfx::Color px : img.pixels)
      buf.push_back(static_cast<std::uint8_t>(px == colours[0] ? 0 : px == colours[1] ? 1 : 2));
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = 3;
    ok = png_image_write_to_file(&png, path.c_str(), 0, buf.data(), 0, map);
  } else {
    for (gfx::Color px : img.pixels) {
      // Paper pixels lose their colour as well as their alpha, becoming (0, 0, 0, 0), so a reader
      // that ignores alpha shows black instead of a page that looks right by chance.
      const bool paper = px == gfx::rgb(255, 255, 255);
      for (std::uint8_t v : {gfx::redOf(px), gfx::greenOf(px), gfx::blueOf(px)}) buf.push_back(paper ? 0 : v);
      buf.push_back(paper ? 0 : 255);
    }
    png.format = PNG_FORMAT_RGBA;
    ok = png_image_write_to_file(&png, path.c_str(), 0, buf.data(), 0, nullptr);
  }
  // The message lives inside the png struct, so it is copied out, and the struct released, before
  // the throw.
  const std::string why = png.message;
  png_image_free(&png);
  if (!ok) throw std::runtime_error(path + ": " + why);
}

namespace {

// The picture as a camera stores it for an EXIF orientation: stored pixel (u, v) of a stored
// picture sw x sh is shown at (x, y) of the upright one.
gfx::Image Stored(const gfx::Image& shown, int orientation) {
  // Orientations 5 to 8 swap the sides: a page shown at 120 x 170 is stored as 170 x 120.
  const bool turned = orientation >= 5;
  gfx::Image st;
  st.width = turned ? shown.height : shown.width;
  st.height = turned ? shown.width : shown.height;
  const int sw = st.width, sh = st.height;
  // Pixels are appended, so rows must be the outer loop for the result to be in row order.
  for (int v = 0; v < sh; ++v)
    for (int u = 0; u < sw; ++u) {
      int x = u, y = v;
      // Each case finds the shown pixel for a stored one. For orientation 6 and a 120 x 170 page,
      // sh is 120, so stored (0, 0) takes shown (119, 0), the top right corner, and moving along
      // the stored row goes down the right edge.
      switch (orientation) {
        case 2: x = sw - 1 - u; break;
        case 3: x = sw - 1 - u; y = sh - 1 - v; break;
        case 4: y = sh - 1 - v; break;
        case 5: x = v; y = u; break;
        case 6: x = sh - 1 - v; y = u; break;  // the stored top row is the right-hand side
        case 7: x = sh - 1 - v; y = sw - 1 - u; break;
        case 8: x = v; y = sw - 1 - u; break;  // the stored top row is the left-hand side
        default: break;
      }
      st.pixels.push_back(shown.pixel(x, y));
    }
  return st;
}

// An APP1 segment of EXIF data holding one tag, the orientation (little-endian TIFF).
std::vector<std::uint8_t> ExifOrientation(int orientation) {
  // Offsets count from the "II" mark, not from "Exif", so the 8-byte TIFF header puts the
  // directory at 8. The entry is tag 0x0112, type 3 (16-bit), count 1, with the value in the low
  // bytes of its 4-byte field.
  return {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,  // header, IFD0 at 8
          1, 0,                                                     // one entry
          0x12, 0x01, 3, 0, 1, 0, 0, 0, static_cast<std::uint8_t>(orientation), 0, 0, 0,
          0, 0, 0, 0};                                              // no next IFD
}

}  // namespace

void WriteJpeg(const std::string& path, int page, bool progressive, int width, int height, int metadataBytes,
               int orientation) {
  const gfx::Image img = Stored(PagePicture(page, width, height), orientation);
  // From here on the sizes are those of the stored picture, which the JPEG header and the row
  // buffer must match.
  width = img.width;
  height = img.height;
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows this buffer itself; out and size are final only after
  // jpeg_finish_compress, and the caller frees the memory.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above and overwrite earlier choices, so
  // quality and progression come after them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  // Extra markers are accepted only between this call and the first scanline; the frame header is
  // written after them.
  jpeg_start_compress(&c, TRUE);
  if (orientation != 1) {
    const std::vector<std::uint8_t> exif = ExifOrientation(orientation);
    jpeg_write_marker(&c, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  // A marker's length field is 16 bits, so the filler is split: 130000 bytes become markers of
  // 60000, 60000 and 10000. Zero writes none.
  const std::vector<std::uint8_t> comment(60000, 'x');
  for (int left = metadataBytes; left > 0; left -= static_cast<int>(comment.size()))
    jpeg_write_marker(&c, JPEG_COM, comment.data(), static_cast<unsigned>(std::min<int>(left, static_cast<int>(comment.size()))));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (c.next_scanline < c.image_height) {
    const int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < width; ++x) {
      const gfx::Color px = img.pixel(x, y);
      row[static_cast<std::size_t>(x) * 3] = gfx::redOf(px);
      row[static_cast<std::size_t>(x) * 3 + 1] = gfx::greenOf(px);
      row[static_cast<std::size_t>(x) * 3 + 2] = gfx::blueOf(px);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // The bytes are copied so that the C buffer can be freed before writeFile runs.
  const std::vector<std::uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  gfx::writeFile(path, bytes);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // One check covers opening and writing, because a stream that failed to open stays failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A one-page PDF with the standard security handler whose check values fit no password.
void WriteEncryptedPdf(const std::string& path) {
  // An object's number is its position here plus one, and the references rely on that order.
  // Adding one also changes the loop bound, the offsets array, the xref count and /Size.
  std::string objs[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
      "<< /Filter /Standard /V 1 /R 2 /Length 40 /P -4 "
      "/O <0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF> "
      "/U <FEDCBA9876543210FEDCBA9876543210FEDCBA9876543210FEDCBA9876543210> >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::size_t offsets[4];
  for (int i = 0; i < 4; ++i) {
    // The offset is taken before the object is appended, so it points at its "N 0 obj" line: the
    // first is 9, just after the header line.
    offsets[i] = pdf.size();
    pdf += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (std::size_t o : offsets) {
    char line[32];
    // An xref entry must be exactly 20 bytes, as readers find entries by multiplying; the space
    // before the newline makes up the count.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    pdf += line;
  }
  pdf += "trailer\n<< /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<00112233445566778899AABBCCDDEEFF> "
         "<00112233445566778899AABBCCDDEEFF>] >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  WriteBytes(path, pdf);
}

}  // namespace docgen
