#include "docgen.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "vcl/gfx/codecs.h"

namespace docgen {

gfx::Color PageColor(int page) {
  return gfx::rgb(static_cast<std::uint8_t>((page * 37) % 200 + 20), static_cast<std::uint8_t>((page * 91) % 200 + 20),
                  static_cast<std::uint8_t>((page * 53) % 200 + 20));
}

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
  cairo_surface_finish(s);
  const cairo_status_t st = cairo_surface_status(s);
  cairo_surface_destroy(s);
  // Nothing of cairo is alive now: its font caches go too, so that leak checks see none.
  cairo_debug_reset_static_data();
  if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error(path + ": " + cairo_status_to_string(st));
}

void WritePng(const std::string& path, int page, int width, int height) {
  gfx::Image img;
  img.width = width;
  img.height = height;
  img.pixels.assign(static_cast<std::size_t>(width) * height, gfx::rgb(255, 255, 255));
  const gfx::Color c = PageColor(page);
  for (int y = static_cast<int>(kSquareY * height); y < static_cast<int>((kSquareY + kSquareSize) * height); ++y)
    for (int x = static_cast<int>(kSquareX * width); x < static_cast<int>((kSquareX + kSquareSize) * width); ++x)
      img.pixels[static_cast<std::size_t>(y) * width + x] = c;
  for (int x = 0; x < width; ++x) img.pixels[static_cast<std::size_t>(height - 1) * width + x] = gfx::rgb(0, 0, 0);
  gfx::writeFile(path, gfx::encodePng(img));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A one-page PDF with the standard security handler whose check values fit no password.
void WriteEncryptedPdf(const std::string& path) {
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
    offsets[i] = pdf.size();
    pdf += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (std::size_t o : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    pdf += line;
  }
  pdf += "trailer\n<< /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<00112233445566778899AABBCCDDEEFF> "
         "<00112233445566778899AABBCCDDEEFF>] >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  WriteBytes(path, pdf);
}

}  // namespace docgen
