// The batch run.
#include "form/batch.h"

#include <cstdio>
#include <filesystem>

#include "form/render.h"
#include "vcl/base/files.h"
#include "vcl/base/text.h"
#include "vcl/gfx/codecs.h"

namespace formview {

// Drives one pass over the inputs: LoadForm builds each form, RenderForm and encodePng turn it
// into a file when a picture folder is set, and the summary takes the outcome. One list of used
// names serves the whole run, so labels that flatten to the same name get separate files. A
// refused input goes into the summary without making the result false, whereas a folder that
// cannot be made ends the run before any input is opened.
bool RunBatch(const std::vector<Input>& inputs, Ancestry& ancestry, const BatchOptions& options, Summary& summary,
              const char* program) {
  bool ok = true;
  std::vector<std::string> used;
  if (!options.pictureDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.pictureDir, ec);
    if (ec) {
      std::fprintf(stderr, "%s: cannot make the folder %s: %s\n", program, vcl::base::quoted(options.pictureDir).c_str(),
                   ec.message().c_str());
      return false;
    }
  }
  for (const Input& in : inputs) {
    std::unique_ptr<LoadedForm> f;
    try {
      f = LoadForm(in.path, ancestry);
    } catch (const Refused& e) {
      summary.Refuse(in.path, e.what());
      continue;
    }
    std::string picture;
    if (!options.pictureDir.empty()) {
      picture = (std::filesystem::path(options.pictureDir) / PictureName(in.label, used)).string();
      try {
        const gfx::Framebuffer fb = RenderForm(*f, options.scale);
        const std::vector<std::uint8_t> png = gfx::encodePng(fb, fb.bounds());
        vcl::base::writeFileAtomic(picture, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        // The form did load, so it still joins the summary below, with an empty picture path.
        picture.clear();
        ok = false;
      }
    }
    summary.Add(*f, picture);
  }
  return ok;
}

}  // namespace formview
