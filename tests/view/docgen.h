#pragma once
// Test documents made here: PDFs drawn with cairo's PDF surface and folders of PNG pages.
// Page k (from 1) carries its number as text and a square in PageColor(k) at a fixed place,
// so that a page can be told from its pixels.
#include <string>

#include "vcl/gfx/framebuffer.h"

namespace docgen {

// A colour that differs from page to page (for the first 200 pages at least).
gfx::Color PageColor(int page);
// Where the square of the page colour lies, as fractions of the page's width and height.
constexpr double kSquareX = 0.3, kSquareY = 0.3, kSquareSize = 0.2;

// A PDF of pages (first number firstPage), each width x height points (A4 by default).
void WritePdf(const std::string& path, int pages, int firstPage = 1, double width = 595, double height = 842);
// A PNG page of width x height pixels showing the page colour of page: white with the square
// and a black bottom row, stored as 8-bit RGB.
void WritePng(const std::string& path, int page, int width = 120, int height = 170);
// The same page in other stored forms: a three-colour palette, or RGBA with the white
// background fully transparent (to be shown over white paper).
enum class PngKind { Palette, Translucent };
void WritePng(const std::string& path, int page, PngKind kind, int width = 120, int height = 170);
// The same page as a JPEG (baseline, or progressive), quality 95, with comment markers of
// about metadataBytes in all before the frame header (as a camera's metadata lies). With an
// EXIF orientation other than 1 the pixels are stored turned or mirrored as a camera held
// that way stores them, so that the page shows upright, width x height, once turned back.
void WriteJpeg(const std::string& path, int page, bool progressive = false, int width = 120, int height = 170,
               int metadataBytes = 0, int orientation = 1);
// A PDF whose trailer asks for a password (no password opens it).
void WriteEncryptedPdf(const std::string& path);
// Writes bytes as they are.
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace docgen
