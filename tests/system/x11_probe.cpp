#include "x11_probe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>

namespace x11_probe {
namespace {

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

std::string Hex(unsigned long id) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%lx", id);
  return buf;
}

// The integer after "label" on its line of xwininfo's report.
std::optional<long> Field(const std::string& text, const std::string& label) {
  std::size_t at = text.find(label);
  if (at == std::string::npos) return std::nullopt;
  return std::strtol(text.c_str() + at + label.size(), nullptr, 0);
}

std::optional<WindowInfo> ParseXwininfo(const std::string& text) {
  WindowInfo w;
  auto id = Field(text, "Window id:");
  auto x = Field(text, "Absolute upper-left X:");
  auto y = Field(text, "Absolute upper-left Y:");
  auto width = Field(text, "Width:");
  auto height = Field(text, "Height:");
  if (!id || !x || !y || !width || !height) return std::nullopt;
  w.id = static_cast<unsigned long>(*id);
  w.x = static_cast<int>(*x);
  w.y = static_cast<int>(*y);
  w.width = static_cast<int>(*width);
  w.height = static_cast<int>(*height);
  w.viewable = text.find("Map State: IsViewable") != std::string::npos;
  return w;
}

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// One colour channel of a pixel value: where its bits are and how to widen them to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  explicit Channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  std::uint8_t operator()(std::uint32_t p) const {
    if (!max) return 0;
    std::uint32_t v = (p & mask) >> shift;
    return static_cast<std::uint8_t>(max == 0xFF ? v : v * 255 / max);
  }
};

}  // namespace

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

bool HaveTool(const std::string& name) {
  int status = 0;
  Run("command -v " + Quote(name), &status);
  return status == 0;
}

std::string Run(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) {
    if (status) *status = -1;
    return out;
  }
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::optional<WindowInfo> FindWindow(const std::string& title) {
  int status = 0;
  std::string text = Run("xwininfo -name " + Quote(title), &status);
  if (status != 0) return std::nullopt;
  return ParseXwininfo(text);
}

std::optional<WindowInfo> Info(unsigned long id) {
  int status = 0;
  std::string text = Run("xwininfo -id " + Hex(id), &status);
  if (status != 0) return std::nullopt;
  return ParseXwininfo(text);
}

bool WindowManagerRunning() {
  std::string text = Run("xprop -root _NET_SUPPORTING_WM_CHECK");
  return text.find("window id") != std::string::npos;
}

std::vector<std::uint32_t> CardinalProperty(unsigned long id, const std::string& atom) {
  // The format given explicitly keeps xprop from drawing an icon as text.
  std::string text = Run("xprop -id " + Hex(id) + " -notype -f " + Quote(atom) + " 32c " + Quote(atom));
  std::vector<std::uint32_t> values;
  std::size_t eq = text.find('=');
  if (eq == std::string::npos) return values;
  std::istringstream in(text.substr(eq + 1));
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(static_cast<std::uint32_t>(std::strtoul(item.c_str(), nullptr, 0)));
  return values;
}

std::string WindowTitle(unsigned long id) {
  for (const char* atom : {"_NET_WM_NAME", "WM_NAME"}) {
    std::string text = Run("xprop -id " + Hex(id) + " -notype " + atom);
    std::size_t a = text.find('"'), b = text.rfind('"');
    if (a != std::string::npos && b > a) return text.substr(a + 1, b - a - 1);
  }
  return {};
}

bool Xdotool(const std::string& args) {
  int status = 0;
  Run("xdotool " + args, &status);
  return status == 0;
}

gfx::Framebuffer DecodeXwd(std::span<const std::uint8_t> b, const gfx::Rect* area) {
  if (b.size() < 100) throw std::runtime_error("screen dump: shorter than its header");
  auto field = [&](int i) { return Be32(b, static_cast<std::size_t>(i) * 4); };
  const std::uint32_t headerSize = field(0), version = field(1), format = field(2);
  const std::uint32_t width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), visualClass = field(13);
  const std::uint32_t ncolors = field(19);
  const Channel red(field(14)), green(field(15)), blue(field(16));
  if (version != 7 || format != 2) throw std::runtime_error("screen dump: not a version 7 pixel map");
  if (visualClass != 4 && visualClass != 5) throw std::runtime_error("screen dump: not a true-colour visual");
  if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
    throw std::runtime_error("screen dump: unsupported pixel size");
  if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(gfx::kMaxSide) ||
      height > static_cast<std::uint32_t>(gfx::kMaxSide))
    throw std::runtime_error("screen dump: absurd size");
  const std::uint64_t bpp = bitsPerPixel / 8;
  if (bytesPerLine < width * bpp) throw std::runtime_error("screen dump: rows shorter than the width");
  const std::uint64_t start = std::uint64_t(headerSize) + std::uint64_t(ncolors) * 12;
  if (headerSize < 100 || start + std::uint64_t(bytesPerLine) * height > b.size())
    throw std::runtime_error("screen dump: truncated");
  const gfx::Rect all{0, 0, static_cast<int>(width), static_cast<int>(height)};
  const gfx::Rect r = area ? *area : all;
  if (!all.contains(r) || r.empty()) throw std::runtime_error("screen dump: the area lies outside the screen");
  gfx::Framebuffer fb(static_cast<int>(r.width()), static_cast<int>(r.height()));
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* row = b.data() + start + std::uint64_t(y) * bytesPerLine;
    gfx::Color* out = fb.row(y - r.top);
    for (int x = r.left; x < r.right; ++x) {
      const std::uint8_t* p = row + static_cast<std::uint64_t>(x) * bpp;
      std::uint32_t v = 0;
      for (std::uint64_t i = 0; i < bpp; ++i) v |= std::uint32_t(p[i]) << (8 * (byteOrder == 0 ? i : bpp - 1 - i));
      out[x - r.left] = gfx::rgb(red(v), green(v), blue(v));
    }
  }
  return fb;
}

namespace {

bool ReadScreenDump(std::vector<std::uint8_t>& bytes, std::string* why) {
  const char* dir = std::getenv("OUTBOX_XVFB_FBDIR");
  if (dir && *dir) {
    // Xvfb keeps one file per screen; the display's screen 0 is the one the tests use.
    std::ifstream in(std::filesystem::path(dir) / "Xvfb_screen0", std::ios::binary);
    if (!in) {
      if (why) *why = std::string("no screen file in ") + dir;
      return false;
    }
    in.seekg(0, std::ios::end);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
  }
  if (HaveTool("xwd")) {
    std::string out = Run("xwd -root -silent");
    bytes.assign(out.begin(), out.end());
    return true;
  }
  if (why) *why = "the screen cannot be read: neither an Xvfb screen file (OUTBOX_XVFB_FBDIR) nor xwd";
  return false;
}

std::optional<gfx::Framebuffer> Capture(const gfx::Rect* area, std::string* why) {
  std::vector<std::uint8_t> bytes;
  if (!ReadScreenDump(bytes, why)) return std::nullopt;
  try {
    return DecodeXwd(bytes, area);
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return std::nullopt;
  }
}

}  // namespace

std::optional<gfx::Framebuffer> CaptureScreen(std::string* why) { return Capture(nullptr, why); }

std::optional<gfx::Framebuffer> CaptureWindow(const WindowInfo& w, std::string* why) {
  const gfx::Rect r = gfx::Rect::fromXYWH(w.x, w.y, w.width, w.height);
  return Capture(&r, why);
}

}  // namespace x11_probe
