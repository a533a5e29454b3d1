/*
 * Looks at and drives windows on a running X display by three routes. Window queries go through
 * Run, which starts a shell command, and the text the X tools print is picked apart into numbers
 * or strings. Screen pictures begin as raw dump bytes, from a file or from a tool's output, which
 * DecodeXwd checks and turns into a framebuffer. A close request talks to the server itself: a
 * short-lived XConnection opens the socket, interns two atoms, sends the message and waits for a
 * round trip. Nothing is cached between calls, and the environment is read afresh. Failures come
 * back as empty results or false, except from DecodeXwd, which throws.
 */
#include "x11_probe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace x11_probe {
namespace {

// Single quotes make the shell take the text literally. A quote cannot be escaped inside them, so
// it closes the string, adds an escaped quote and opens a new one: it's becomes 'it'\''s'.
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
  // The first match counts. Base 0 lets strtol read both a hexadecimal id and decimal geometry,
  // after any blanks. A label with no digits behind it gives 0, not nullopt.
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
  // A report lacking one of the five numbers is rejected whole, so a caller never gets a
  // half-filled WindowInfo. The map state is not among them: when its text is absent, viewable is
  // just false.
  if (!id || !x || !y || !width || !height) return std::nullopt;
  w.id = static_cast<unsigned long>(*id);
  w.x = static_cast<int>(*x);
  w.y = static_cast<int>(*y);
  w.width = static_cast<int>(*width);
  w.height = static_cast<int>(*height);
  w.viewable = text.find("Map State: IsViewable") != std::string::npos;
  return w;
}

// Most significant byte first: 00 00 00 64 gives 100. The caller must make sure that at + 3 is
// inside b. The casts come before the shifts so that a high top byte does not land in the sign bit
// of an int.
std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// One colour channel of a pixel value: where its bits are and how to widen them to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  // For the mask 0xF800 this finds shift 11 and max 31. An empty mask must leave early, because
  // the loop looks for a set bit and would find none.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  std::uint8_t operator()(std::uint32_t p) const {
    // Max stays 0 for an empty mask; returning here avoids dividing by it.
    if (!max) return 0;
    std::uint32_t v = (p & mask) >> shift;
    // Scales so that the channel's largest value becomes 255: with max 31, 31 gives 255 and 16
    // gives 131. Eight-bit channels pass unchanged.
    return static_cast<std::uint8_t>(max == 0xFF ? v : v * 255 / max);
  }
};

}  // namespace

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  // A DISPLAY that is set but empty counts as no display.
  return d && *d;
}

bool HaveTool(const std::string& name) {
  int status = 0;
  // Only the exit status matters here. The name is quoted because Run hands the text to a shell.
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
  // Blocks are appended by length, not as C strings, so zero bytes survive; the xwd dump needs
  // that. Reading to the end before pclose keeps the child from blocking on a full pipe.
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  // -1 stands for a command that could not be started or did not exit normally. A tool that is not
  // installed shows up as the shell's own non-zero status, which callers treat like any other
  // failure.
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
  // The exit status is not needed: xprop prints "window id" only when the root window has the
  // property. A window manager that does not set it goes unnoticed.
  std::string text = Run("xprop -root _NET_SUPPORTING_WM_CHECK");
  return text.find("window id") != std::string::npos;
}

std::vector<std::uint32_t> CardinalProperty(unsigned long id, const std::string& atom) {
  // The format given explicitly keeps xprop from drawing an icon as text.
  std::string text = Run("xprop -id " + Hex(id) + " -notype -f " + Quote(atom) + " 32c " + Quote(atom));
  std::vector<std::uint32_t> values;
  // The list follows the equals sign. Without one the property is not set or the query failed, and
  // both give an empty vector.
  std::size_t eq = text.find('=');
  if (eq == std::string::npos) return values;
  // For "= 2, 1, 4278190080" the pieces are 2, 1 and 0xFF000000. The unsigned conversion keeps
  // values with the top bit set, and skips the blank after each comma.
  std::istringstream in(text.substr(eq + 1));
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(static_cast<std::uint32_t>(std::strtoul(item.c_str(), nullptr, 0)));
  return values;
}

std::string WindowTitle(unsigned long id) {
  for (const char* atom : {"_NET_WM_NAME", "WM_NAME"}) {
    std::string text = Run("xprop -id " + Hex(id) + " -notype " + atom);
    // Taking the first and the last quote keeps quotes inside the title, in the form xprop prints
    // them. An empty title still has two quotes, so it is returned as it is and WM_NAME is not
    // asked.
    std::size_t a = text.find('"'), b = text.rfind('"');
    if (a != std::string::npos && b > a) return text.substr(a + 1, b - a - 1);
  }
  return {};
}

// The arguments reach the shell unquoted, so that one string can hold several; a caller must quote
// parts with special characters itself. Running into the time limit counts as failure.
bool Xdotool(const std::string& args) {
  int status = 0;
  Run("timeout 10 xdotool " + args, &status);  // a wait for the pointer must not hang a test
  return status == 0;
}

gfx::Framebuffer DecodeXwd(std::span<const std::uint8_t> b, const gfx::Rect* area) {
  if (b.size() < 100) throw std::runtime_error("screen dump: shorter than its header");
  // The header is a row of big-endian 32-bit words, numbered from 0. The highest one read is 19,
  // at bytes 76 to 79, inside the 100 bytes checked above.
  auto field = [&](int i) { return Be32(b, static_cast<std::size_t>(i) * 4); };
  const std::uint32_t headerSize = field(0), version = field(1), format = field(2);
  const std::uint32_t width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), visualClass = field(13);
  const std::uint32_t ncolors = field(19);
  const Channel red(field(14)), green(field(15)), blue(field(16));
  if (version != 7 || format != 2) throw std::runtime_error("screen dump: not a version 7 pixel map");
  // 4 is TrueColor and 5 is DirectColor. Both carry channel masks; the colour table in the dump is
  // skipped, not applied.
  if (visualClass != 4 && visualClass != 5) throw std::runtime_error("screen dump: not a true-colour visual");
  if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
    throw std::runtime_error("screen dump: unsupported pixel size");
  // This limit comes before the casts to int and the size sums below, which rely on it.
  if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(gfx::kMaxSide) ||
      height > static_cast<std::uint32_t>(gfx::kMaxSide))
    throw std::runtime_error("screen dump: absurd size");
  const std::uint64_t bpp = bitsPerPixel / 8;
  if (bytesPerLine < width * bpp) throw std::runtime_error("screen dump: rows shorter than the width");
  // The pixels follow the header, whose stated size may exceed 100 because the window's name is
  // part of it, and then 12 bytes per colour entry. With a header of 107 and 256 entries they
  // start at 3179. The 64-bit sums cannot wrap, so the length check holds for large fields too.
  const std::uint64_t start = std::uint64_t(headerSize) + std::uint64_t(ncolors) * 12;
  if (headerSize < 100 || start + std::uint64_t(bytesPerLine) * height > b.size())
    throw std::runtime_error("screen dump: truncated");
  const gfx::Rect all{0, 0, static_cast<int>(width), static_cast<int>(height)};
  const gfx::Rect r = area ? *area : all;
  // The area is not clipped: one that sticks out of the screen by a single pixel is an error.
  if (!all.contains(r) || r.empty()) throw std::runtime_error("screen dump: the area lies outside the screen");
  gfx::Framebuffer fb(static_cast<int>(r.width()), static_cast<int>(r.height()));
  for (int y = r.top; y < r.bottom; ++y) {
    // Rows are bytesPerLine apart, which may be more than width times bpp because of padding.
    const std::uint8_t* row = b.data() + start + std::uint64_t(y) * bytesPerLine;
    gfx::Color* out = fb.row(y - r.top);
    for (int x = r.left; x < r.right; ++x) {
      const std::uint8_t* p = row + static_cast<std::uint64_t>(x) * bpp;
      std::uint32_t v = 0;
      // Byte order 0 means least significant first. The 16-bit bytes 34 12 give 0x1234 in that
      // order and 0x3412 in the other.
      for (std::uint64_t i = 0; i < bpp; ++i) v |= std::uint32_t(p[i]) << (8 * (byteOrder == 0 ? i : bpp - 1 - i));
      out[x - r.left] = gfx::rgb(red(v), green(v), blue(v));
    }
  }
  return fb;
}

namespace {

bool ReadScreenDump(std::vector<std::uint8_t>& bytes, std::string* why) {
  // When the folder is named, its file is the only source: a missing file is reported and xwd is
  // not tried instead.
  const char* dir = std::getenv("OUTBOX_XVFB_FBDIR");
  if (dir && *dir) {
    // Xvfb keeps one file per screen; the display's screen 0 is the one the tests use.
    std::ifstream in(std::filesystem::path(dir) / "Xvfb_screen0", std::ios::binary);
    if (!in) {
      if (why) *why = std::string("no screen file in ") + dir;
      return false;
    }
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which is raised to 0 before it becomes a size.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps only what was really read; a short file then fails DecodeXwd's length checks.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
  }
  if (HaveTool("xwd")) {
    // The status is not asked for: a failed xwd leaves too few bytes, and DecodeXwd rejects them.
    std::string out = Run("xwd -root -silent");
    bytes.assign(out.begin(), out.end());
    return true;
  }
  if (why) *why = "the screen cannot be read: neither an Xvfb screen file (OUTBOX_XVFB_FBDIR) nor xwd";
  return false;
}

// Turns DecodeXwd's exceptions into an empty result with a reason, so that the public capture
// calls report both read and decode failures the same way.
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
  // The pixels come from the screen, so whatever covers the window is in the picture. The place is
  // the one stored in w; after a move, ask for the WindowInfo again.
  const gfx::Rect r = gfx::Rect::fromXYWH(w.x, w.y, w.width, w.height);
  return Capture(&r, why);
}

}  // namespace x11_probe

// ---- A minimal X protocol client: enough to send one client message ----------------------
namespace x11_probe {
namespace {

// Owns the socket from open to destruction. The other requests need a successful open first.
// Replies are not matched by sequence number, so only one request that has a reply may be
// outstanding at a time.
class XConnection {
 public:
  ~XConnection() {
    if (fd_ >= 0) close(fd_);
  }
  bool open(std::string* why);
  std::uint32_t internAtom(const std::string& name);  // 0 on failure
  bool sendClientMessage(std::uint32_t window, std::uint32_t type, std::uint32_t data0);
  bool roundTrip();

 private:
  // A socket may take only part of the bytes, so this goes on until all are sent.
  bool write(const std::vector<std::uint8_t>& b) {
    std::size_t done = 0;
    while (done < b.size()) {
      ssize_t n = ::write(fd_, b.data() + done, b.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  // Zero bytes from the socket mean that the server closed it. A size of 0 succeeds without
  // reading, which reply uses when nothing follows the 32 bytes.
  bool read(std::uint8_t* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      ssize_t n = ::read(fd_, out + done, size - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  // A 32-byte reply (errors and events are 32 bytes too); false on an error or a broken link.
  bool reply(std::uint8_t (&r)[32]) {
    for (;;) {
      if (!read(r, 32)) return false;
      if (r[0] == 0) return false;  // an error
      if (r[0] != 1) continue;      // an event: not asked for, skipped
      // The length of what follows, in 4-byte units. It is read and dropped so that the next reply
      // starts at the right byte.
      std::uint32_t extra = r[4] | (r[5] << 8) | (r[6] << 16) | (std::uint32_t(r[7]) << 24);
      std::vector<std::uint8_t> rest(static_cast<std::size_t>(extra) * 4);
      return read(rest.data(), rest.size());
    }
  }
  int fd_ = -1;
};

// Low byte first, as the 'l' at the start of the setup request promises.
void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Pads the whole buffer to a multiple of 4, so the string must start at such an offset. Both users
// do: 12 bytes precede the names in setup, 8 the atom name.
void PutPadded(std::vector<std::uint8_t>& b, const std::string& s) {
  b.insert(b.end(), s.begin(), s.end());
  while (b.size() % 4) b.push_back(0);
}

// The MIT-MAGIC-COOKIE-1 of that display number in the authority file, if any.
std::string Cookie(const std::string& number) {
  std::string path;
  if (const char* a = std::getenv("XAUTHORITY"); a && *a)
    path = a;
  else if (const char* h = std::getenv("HOME"))
    path = std::string(h) + "/.Xauthority";
  std::ifstream in(path, std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  // Reads one length-prefixed field and moves on; false when the file ends inside it, which ends
  // the search.
  auto field = [&](std::string& out) {
    if (at + 2 > file.size()) return false;
    std::size_t n = (std::uint8_t(file[at]) << 8) | std::uint8_t(file[at + 1]);
    at += 2;
    if (at + n > file.size()) return false;
    out = file.substr(at, n);
    at += n;
    return true;
  };
  // Entries: a 16-bit family, then address, display number, name and data, each a 16-bit
  // big-endian length and its bytes.
  while (at + 2 <= file.size()) {
    at += 2;  // the family: any that names this display number will do
    std::string address, num, name, data;
    if (!field(address) || !field(num) || !field(name) || !field(data)) break;
    // An entry with an empty display number fits any display. The first fit wins; without one the
    // result is empty and open connects without authorization data.
    if ((num == number || num.empty()) && name == "MIT-MAGIC-COOKIE-1") return data;
  }
  return {};
}

bool XConnection::open(std::string* why) {
  const char* display = std::getenv("DISPLAY");
  std::string d = display ? display : "";
  std::size_t colon = d.rfind(':');
  // Accepts ":0" and "unix:0"; a host name before the colon is refused.
  if (colon == std::string::npos || (colon > 0 && d.substr(0, colon) != "unix")) {
    if (why) *why = "only a local display can be reached: " + d;
    return false;
  }
  std::string number = d.substr(colon + 1);
  // Drops the screen: "0.1" becomes "0", as the socket is named by display alone.
  number = number.substr(0, number.find('.'));
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = "/tmp/.X11-unix/X" + number;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
  // The descriptor is already in fd_ when connect fails, so the destructor closes it.
  if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (why) *why = "cannot connect to " + path;
    return false;
  }
  const std::string cookie = Cookie(number);
  const std::string authName = cookie.empty() ? "" : "MIT-MAGIC-COOKIE-1";
  // Byte order, a pad byte, protocol 11.0, the two lengths and two more pad bytes: 12 bytes before
  // the strings.
  std::vector<std::uint8_t> setup = {'l', 0};
  Put16(setup, 11);
  Put16(setup, 0);
  Put16(setup, static_cast<unsigned>(authName.size()));
  Put16(setup, static_cast<unsigned>(cookie.size()));
  Put16(setup, 0);
  PutPadded(setup, authName);
  PutPadded(setup, cookie);
  std::uint8_t head[8];
  if (!write(setup) || !read(head, 8)) {
    if (why) *why = "the X server did not answer";
    return false;
  }
  // Bytes 6 and 7 count the 4-byte units that follow, on refusal as well. On success they must be
  // consumed, or the first reply would be read from the middle of the setup data.
  std::vector<std::uint8_t> rest(static_cast<std::size_t>(head[6] | (head[7] << 8)) * 4);
  if (!read(rest.data(), rest.size()) || head[0] != 1) {
    if (why) *why = "the X server refused the connection";
    return false;
  }
  return true;
}

std::uint32_t XConnection::internAtom(const std::string& name) {
  std::vector<std::uint8_t> b = {16, 0};  // InternAtom, not only if it exists
  // The request length in 4-byte units, rounded up: the 12 letters of WM_PROTOCOLS give 5, the 16
  // of WM_DELETE_WINDOW give 6.
  Put16(b, static_cast<unsigned>((8 + name.size() + 3) / 4));
  Put16(b, static_cast<unsigned>(name.size()));
  Put16(b, 0);
  PutPadded(b, name);
  std::uint8_t r[32];
  if (!write(b) || !reply(r)) return 0;
  return r[8] | (r[9] << 8) | (r[10] << 16) | (std::uint32_t(r[11]) << 24);
}

bool XConnection::sendClientMessage(std::uint32_t window, std::uint32_t type, std::uint32_t data0) {
  std::vector<std::uint8_t> b = {25, 0};  // SendEvent, not propagated
  // Eleven units, 44 bytes: 12 of request and a 32-byte event. Changing the fields below must keep
  // that sum.
  Put16(b, 11);
  Put32(b, window);
  Put32(b, 0);  // no event mask: to the client that made the window
  b.push_back(33);  // ClientMessage
  b.push_back(32);  // 32-bit data
  Put16(b, 0);
  Put32(b, window);
  Put32(b, type);
  Put32(b, data0);
  for (int i = 0; i < 4; ++i) Put32(b, 0);  // the time (current) and unused data
  // The request has no reply, so true means only that the bytes were sent. An error from the
  // server shows in the next roundTrip.
  return write(b);
}

// The server handles requests in order, so an error for an earlier one, such as a bad window,
// arrives before this reply and makes reply return false.
bool XConnection::roundTrip() {
  std::vector<std::uint8_t> b = {43, 0};  // GetInputFocus
  Put16(b, 1);
  std::uint8_t r[32];
  return write(b) && reply(r);
}

}  // namespace

bool SendDeleteWindow(unsigned long id, std::string* why) {
  XConnection x;
  if (!x.open(why)) return false;
  const std::uint32_t protocols = x.internAtom("WM_PROTOCOLS");
  const std::uint32_t del = x.internAtom("WM_DELETE_WINDOW");
  // The round trip comes last so that the message has been handled before the connection closes.
  // Success means that the server accepted it; the window may still be open.
  if (!protocols || !del || !x.sendClientMessage(static_cast<std::uint32_t>(id), protocols, del) || !x.roundTrip()) {
    if (why) *why = "the X server rejected the close request";
    return false;
  }
  return true;
}

}  // namespace x11_probe
