// view-docgen: writes the viewer's test documents.
//   view-docgen pdf FILE PAGES [W H]  a PDF of PAGES numbered pages (A4, or W x H points)
//   view-docgen png FILE PAGE [W H]      one PNG page showing page PAGE's colour
//   view-docgen jpeg FILE PAGE [W H [progressive]]  the same page as a JPEG
//   view-docgen encrypted FILE      a PDF that asks for a password
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <fontconfig/fontconfig.h>

#include "docgen.h"

static int Run(int argc, char** argv) {
  try {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "pdf" && argc == 4) {
      docgen::WritePdf(argv[2], std::atoi(argv[3]));
    } else if (what == "pdf" && argc == 6) {
      docgen::WritePdf(argv[2], std::atoi(argv[3]), 1, std::atof(argv[4]), std::atof(argv[5]));
    } else if (what == "png" && argc == 4) {
      docgen::WritePng(argv[2], std::atoi(argv[3]));
    } else if (what == "png" && argc == 6) {
      docgen::WritePng(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    } else if (what == "jpeg" && argc == 4) {
      docgen::WriteJpeg(argv[2], std::atoi(argv[3]));
    } else if (what == "jpeg" && (argc == 6 || argc == 7)) {
      docgen::WriteJpeg(argv[2], std::atoi(argv[3]), argc == 7, std::atoi(argv[4]), std::atoi(argv[5]));
    } else if (what == "encrypted" && argc == 3) {
      docgen::WriteEncryptedPdf(argv[2]);
    } else {
      std::fputs("usage: view-docgen pdf FILE PAGES [W H] | png FILE PAGE [W H] | jpeg FILE PAGE [W H [progressive]] | encrypted FILE\n", stderr);
      return 2;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "view-docgen: %s\n", e.what());
    return 1;
  }
}

int main(int argc, char** argv) {
  const int status = Run(argc, argv);
  FcFini();  // cairo's text found its font through fontconfig; nothing of it stays behind
  return status;
}
