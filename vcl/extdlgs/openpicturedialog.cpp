// The open picture dialog, and the filter of the picture formats.
#include "vcl/extdlgs.h"

namespace vcl {

const std::string& GraphicFilter() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::string filter = [] {
    struct Format {
      const char* label;
      const char* ext;
    };
    static const Format kFormats[] = {
        {"PNG image", "png"}, {"JPEG image", "jpg"}, {"JPEG image", "jpeg"}, {"Bitmap", "bmp"}, {"Icon", "ico"}};
    std::string all, each;
    for (const Format& f : kFormats) {
      // The separator goes before each pattern but the first: "*.png", then "*.png;*.jpg". JPEG
      // has two entries, so both extensions get their own filter line.
      all += std::string(all.empty() ? "" : ";") + "*." + f.ext;
      each += std::string("|") + f.label + " (*." + f.ext + ")|*." + f.ext;
    }
    return "All (" + all + ")|" + all + each;
  }();
  return filter;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) { SetFilter(GraphicFilter()); }

}  // namespace vcl
