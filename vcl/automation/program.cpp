// The programs' shared command line and outputs (see program.h).
#include "vcl/automation/program.h"

#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

#include "vcl/automation/dump.h"
#include "vcl/base/console.h"
#include "vcl/base/files.h"
#include "vcl/base/text.h"
#include "vcl/forms.h"
#include "vcl/gfx/codecs.h"
#include "vcl/resources.h"

namespace vcl::program {
namespace {

// A variable that is set but empty counts as unset here, so DISPLAY="" names no display.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// A path other than "-" goes to script::WriteScreenshot, which also lays open popups over the
// form. For "-" the PNG is encoded here from the form's own framebuffer.
void ScreenshotTo(TCustomForm* form, const std::string& path) {
  if (path != "-") return script::WriteScreenshot(form, path);
  const gfx::Framebuffer& fb = form->Framebuffer();
  const std::vector<std::uint8_t> png = gfx::encodePng(fb, fb.bounds());
  base::writeFileAtomic("-", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

// The vcl:: picks the toolkit's two-argument writer, not this namespace's three-argument
// WriteDump, which itself comes through here.
void DumpTo(TCustomForm* form, const std::string& path) {
  if (path != "-") return vcl::WriteDump(form, path);
  base::writeFileAtomic("-", DumpState(form));
}

// The writers' messages name the path and the system's reason.
bool Write(const char* program, TCustomForm* form, const std::string& path,
           void (*writer)(TCustomForm*, const std::string&)) {
  try {
    writer(form, path);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return false;
  }
}

}  // namespace

// Options are stored as they are met, so after false o may be partly filled. File names are
// appended and nothing is reset, so o should come in fresh; a repeated --script, --screenshot,
// --dump or --scale keeps its last value.
bool ParseOptions(const char* program, int argc, char** argv, const Accepts& accepts, Options& o) {
  // Starting at 256 keeps these codes clear of every character getopt can return, such as 'h', ':'
  // and '?', and of the 1 that marks a file name.
  enum { kHeadless = 256, kScript, kScreenshot, kDump, kVersion, kScale, kFirstFrame };
  static const option kLong[] = {
      {"headless", no_argument, nullptr, kHeadless},     {"script", required_argument, nullptr, kScript},
      {"screenshot", required_argument, nullptr, kScreenshot}, {"dump", required_argument, nullptr, kDump},
      {"help", no_argument, nullptr, 'h'},               {"version", no_argument, nullptr, kVersion},
      {"scale", required_argument, nullptr, kScale},
      {"exit-after-first-frame", no_argument, nullptr, kFirstFrame},
      {nullptr, 0, nullptr, 0}};
  // Copies entries 0 to 6 by index, so --exit-after-first-frame must stay last before the
  // terminator, and a new shared option must be added to this list too. Without the entry, getopt
  // itself reports the option as unknown.
  static const option kLongWithoutFirstFrame[] = {
      kLong[0], kLong[1], kLong[2], kLong[3], kLong[4], kLong[5], kLong[6], {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages below name the program and the option
  optind = 1;
  // With file names, "-" keeps options and file names in the order given; a file name comes
  // back as 1.
  const char* shortOptions = accepts.files ? "-:h" : ":h";
  const option* longOptions = accepts.firstFrame ? kLong : kLongWithoutFirstFrame;
  int c;
  while ((c = getopt_long(argc, argv, shortOptions, longOptions, nullptr)) != -1) {
    const char* arg = argv[optind - 1];
    std::string* value = nullptr;
    switch (c) {
      case 1: o.files.push_back(optarg); break;
      case kHeadless: o.headless = true; break;
      case 'h': o.help = true; break;
      case kVersion: o.version = true; break;
      case kFirstFrame: o.firstFrame = true; break;
      case kScript: value = &o.script; break;
      case kScreenshot: value = &o.screenshot; break;
      case kDump: value = &o.dump; break;
      case kScale:
        // Exactly one digit passes: "2" gives 2, while "0", "5", "02" and "2x" are refused. An
        // empty value fails the first test, so the second character is not read.
        if (optarg[0] < '1' || optarg[0] > '4' || optarg[1] != '\0') {
          base::usageError(program, "--scale needs a whole number from 1 to 4");
          return false;
        }
        o.scale = optarg[0] - '0';
        break;
      // The ':' in the short options makes getopt return ':' for a missing value instead of '?',
      // with the option's code in optopt.
      case ':':
        base::usageError(program, std::string(arg) + " needs " +
                                      (optopt == kScale ? "a whole number from 1 to 4" : "a file name"));
        return false;
      default:
        if (optopt) base::usageError(program, std::string("unknown option -") + static_cast<char>(optopt));
        else base::usageError(program, "unknown option " + std::string(arg, std::strcspn(arg, "=")));
        return false;
    }
    if (value) {
      // An empty name is refused because an empty string in Options means that the option was not
      // given.
      if (!*optarg) {
        base::usageError(program, std::string(arg) + " needs a file name");
        return false;
      }
      *value = optarg;
    }
  }
  if (accepts.files) {
    for (int i = optind; i < argc; ++i) o.files.push_back(argv[i]);  // the ones after --
  } else if (optind < argc) {
    base::usageError(program, "unexpected argument " + base::quoted(argv[optind]));
    return false;
  }
  if (o.firstFrame && (!o.script.empty() || !o.screenshot.empty() || !o.dump.empty())) {
    base::usageError(program, "--exit-after-first-frame takes no other option");
    return false;
  }
  // Both on one stream would run the PNG and the JSON together.
  if (o.screenshot == "-" && o.dump == "-") {
    base::usageError(program, "--screenshot and --dump cannot both write to standard output");
    return false;
  }
  return true;
}

// The steps are assigned only after the whole text has parsed, so on false they are as the caller
// left them.
bool ReadScript(const char* program, const std::string& path, std::vector<script::Step>& steps) {
  std::string text;
  try {
    text = base::readFile(path, base::kMaxScriptBytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return false;
  }
  try {
    steps = script::Parse(text);
  } catch (const script::ScriptError& e) {
    ReportScriptError(path, e);
    return false;
  }
  return true;
}

void ReportScriptError(const std::string& path, const script::ScriptError& e) {
  const std::string name = path == "-" ? "<stdin>" : base::escaped(path);
  std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), e.Line(), e.What().c_str());
}

bool WriteScreenshot(const char* program, TCustomForm* form, const std::string& path) {
  return Write(program, form, path, ScreenshotTo);
}

bool WriteDump(const char* program, TCustomForm* form, const std::string& path) {
  return Write(program, form, path, DumpTo);
}

bool DisplayNamed() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

// Unset, empty and "0" mean no; any other value means yes, even "no" or "00".
bool HeadlessRequested() {
  const char* v = std::getenv("OUTBOX_HEADLESS");
  return v && *v && std::string(v) != "0";
}

// A missing resource is passed over in silence. Decoding comes before SetIcon, so a bad icon costs
// only a message and leaves the form as it was.
void SetProgramIcon(const char* program, TCustomForm* form) {
  auto res = FindResource("MAINICON");
  if (!res) return;
  try {
    const gfx::Icon ico = gfx::decodeIco(*res);
    form->SetIcon(ico.bitmap.image, ico.mask);
  } catch (const gfx::CodecError& e) {
    std::fprintf(stderr, "%s: icon: %s\n", program, e.what());
  }
}

}  // namespace vcl::program
