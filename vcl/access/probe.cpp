// Whether the desktop's accessibility is on, asked of the session bus with a few bytes of the
// D-Bus wire protocol (authenticate, Hello, one property Get), so that the adaptor module and
// its bus library are loaded only when it is. Bounded: two seconds and 64 KiB of replies.
#include "vcl/access/probe.h"

#if defined(__linux__)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vcl::access {
namespace {

// Limits each length field of a message on its own in OneMessage, and the unread buffer in
// ReadMore.
constexpr std::size_t kMaxReply = 64 * 1024;
constexpr auto kTimeout = std::chrono::seconds(2);

// The value of key in one "transport:key=value,..." address, %XX decoded.
std::string AddressValue(const std::string& addr, const std::string& key) {
  // For "unix:path=/run/bus,guid=ab" and key "path", the colon is at 4, the first pair is
  // "path=/run/bus" and the result is "/run/bus". A missing colon or key gives an empty string,
  // which Connect treats as not given.
  const std::size_t colon = addr.find(':');
  if (colon == std::string::npos) return {};
  std::size_t at = colon + 1;
  while (at < addr.size()) {
    std::size_t end = addr.find(',', at);
    if (end == std::string::npos) end = addr.size();
    const std::string pair = addr.substr(at, end - at);
    if (pair.compare(0, key.size() + 1, key + "=") == 0) {
      std::string out;
      const std::string v = pair.substr(key.size() + 1);
      for (std::size_t i = 0; i < v.size(); ++i) {
        // An escape needs two characters after the '%'. A '%' nearer the end is copied as it
        // stands, so "a%2" stays "a%2" while "a%2c" becomes "a,".
        if (v[i] == '%' && i + 2 < v.size()) {
          out += static_cast<char>(std::strtol(v.substr(i + 1, 2).c_str(), nullptr, 16));
          i += 2;
        } else {
          out += v[i];
        }
      }
      return out;
    }
    at = end + 1;
  }
  return {};
}

// A connected socket for the first unix address of the list, or -1.
int Connect(const std::string& addresses) {
  // Tries the addresses in order and returns the first socket that connects; the caller then owns
  // it. An empty list makes one pass with an empty address, which fails the prefix test.
  std::size_t at = 0;
  while (at <= addresses.size()) {
    std::size_t end = addresses.find(';', at);
    if (end == std::string::npos) end = addresses.size();
    const std::string addr = addresses.substr(at, end - at);
    // Moved on before the tests below, so that each continue goes to the next address instead of
    // repeating this one.
    at = end + 1;
    if (addr.rfind("unix:", 0) != 0) continue;
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    socklen_t len = 0;
    const std::string path = AddressValue(addr, "path"), abstract = AddressValue(addr, "abstract");
    if (!path.empty() && path.size() < sizeof sa.sun_path) {
      std::memcpy(sa.sun_path, path.data(), path.size());
      // The path's length includes its terminating zero, which is already there because sa was
      // zeroed and the path is shorter than the array.
      len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    } else if (!abstract.empty() && abstract.size() + 1 < sizeof sa.sun_path) {
      // An abstract name starts after a zero byte and has no terminator. The length alone says
      // where it ends, so it must be exact: extra zeros would be part of the name.
      std::memcpy(sa.sun_path + 1, abstract.data(), abstract.size());
      len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
    } else {
      continue;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&sa), len) == 0) return fd;
    close(fd);
  }
  return -1;
}

// ---- Writing messages (little-endian) --------------------------------------------------------
struct Out {
  // The message so far. Padding is counted from the start of this vector, so a piece built apart
  // keeps its alignment only if it is later placed at a multiple of 8.
  std::vector<std::uint8_t> b;
  void Pad(std::size_t n) {
    while (b.size() % n) b.push_back(0);
  }
  void U8(std::uint8_t v) { b.push_back(v); }
  void U32(std::uint32_t v) {
    Pad(4);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // A string has a 32-bit aligned length, a signature a single byte without padding. Both lengths
  // leave out the zero that follows the text.
  void Str(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
  }
  void Sig(const std::string& s) {
    U8(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
  }
};

// A method call with a body of strings.
std::vector<std::uint8_t> Call(std::uint32_t serial, const std::string& dest, const std::string& path,
                               const std::string& iface, const std::string& member, const std::vector<std::string>& args) {
  // The body is built first because its length goes into the fixed header, ahead of the fields.
  Out body;
  for (const std::string& a : args) body.Str(a);
  Out m;
  m.U8('l');
  m.U8(1);  // a method call
  // No flags set, so the bus is expected to reply.
  m.U8(0);
  m.U8(1);
  m.U32(static_cast<std::uint32_t>(body.b.size()));
  m.U32(serial);
  Out fields;
  auto field = [&](std::uint8_t code, const char* sig, const std::string& v) {
    fields.Pad(8);
    fields.U8(code);
    fields.Sig(sig);
    if (sig[0] == 'g')
      fields.Sig(v);
    else
      fields.Str(v);
  };
  // Fields are laid out as if they started at offset 16, which is 8-aligned: the same padding.
  field(1, "o", path);
  field(2, "s", iface);
  field(3, "s", member);
  field(6, "s", dest);
  // One 's' for each argument: the two strings of Get give "ss". Hello has no body and so no
  // signature field.
  if (!args.empty()) field(8, "g", std::string(args.size(), 's'));
  m.U32(static_cast<std::uint32_t>(fields.b.size()));
  m.b.insert(m.b.end(), fields.b.begin(), fields.b.end());
  // The body starts on an 8-byte boundary, even if it is empty. The padding counts in neither
  // length.
  m.Pad(8);
  m.b.insert(m.b.end(), body.b.begin(), body.b.end());
  return m.b;
}

// ---- Reading replies -----------------------------------------------------------------------
class Reader {
 public:
  // Holds a reference to the buffer, which must stay unchanged while the reader is used. Offsets
  // count from the buffer's start, so alignment is right only when a message begins at 0.
  Reader(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t end, bool little)
      : b_(b), at_(at), end_(end), little_(little) {}
  bool Ok() const { return ok_; }
  std::size_t At() const { return at_; }
  void Align(std::size_t n) {
    while (at_ % n) Skip(1);
  }
  void Skip(std::size_t n) {
    // at_ stays at or below end_, so the subtraction cannot wrap. After a failure ok_ stays false
    // and a further Skip goes straight to the end.
    if (end_ - at_ < n) ok_ = false;
    at_ = ok_ ? at_ + n : end_;
  }
  std::uint8_t U8() {
    if (at_ >= end_) {
      ok_ = false;
      return 0;
    }
    return b_[at_++];
  }
  std::uint32_t U32() {
    Align(4);
    if (end_ - at_ < 4) {
      ok_ = false;
      return 0;
    }
    std::uint32_t v = 0;
    // Byte i of the value comes from offset i, or from 3 - i for a big-endian sender: 01 00 00 00
    // and 00 00 00 01 both give 1 in their own order.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b_[at_ + (little_ ? i : 3 - i)]) << (8 * i);
    at_ += 4;
    return v;
  }
  std::string Sig() {
    const std::size_t n = U8();
    std::string s;
    // The text and its closing zero must both fit, hence n + 1.
    if (end_ - at_ < n + 1) {
      ok_ = false;
      return s;
    }
    s.assign(b_.begin() + static_cast<long>(at_), b_.begin() + static_cast<long>(at_ + n));
    at_ += n + 1;
    return s;
  }
  void SkipStr() { Skip(static_cast<std::size_t>(U32()) + 1); }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t at_, end_;
  bool little_;
  bool ok_ = true;
};

// None means that the message was something else and the wait goes on; the other three end it.
enum class Answer { None, Yes, No, Failed };

// Looks at the first whole message in buf: its length (0: not complete), and, when it is the
// reply to the given serial, what it says.
std::size_t OneMessage(const std::vector<std::uint8_t>& buf, std::uint32_t serial, Answer& answer) {
  // The fixed part is 16 bytes: four single bytes, then the body length, the serial and the length
  // of the fields.
  if (buf.size() < 16) return 0;
  const bool little = buf[0] == 'l';
  Reader head(buf, 0, buf.size(), little);
  head.Skip(1);
  const std::uint8_t type = head.U8();
  head.Skip(2);
  const std::uint32_t bodyLen = head.U32();
  head.U32();
  const std::uint32_t fieldsLen = head.U32();
  // Refused at once rather than waited for. The result is not 0, because 0 would make Ask read on.
  if (fieldsLen > kMaxReply || bodyLen > kMaxReply) {
    answer = Answer::Failed;
    return buf.size();
  }
  std::size_t bodyAt = 16 + fieldsLen;
  // Rounds up to the next multiple of 8: with 61 bytes of fields, 16 + 61 = 77 becomes 80.
  bodyAt = (bodyAt + 7) / 8 * 8;
  const std::size_t total = bodyAt + bodyLen;
  if (buf.size() < total) return 0;
  Reader f(buf, 16, 16 + fieldsLen, little);
  std::uint32_t replyTo = 0;
  while (f.Ok() && f.At() < 16 + fieldsLen) {
    f.Align(8);
    const std::uint8_t code = f.U8();
    const std::string sig = f.Sig();
    if (sig == "u") {
      const std::uint32_t v = f.U32();
      // Field 5 holds the serial of the call being answered. Without it replyTo stays 0, which
      // matches neither call sent here.
      if (code == 5) replyTo = v;
    } else if (sig == "s" || sig == "o") {
      f.SkipStr();
    } else if (sig == "g") {
      f.Sig();
    } else {
      break;  // no other field types carry what is looked for
    }
  }
  // The reply to Hello and any signals end here: their length is returned so that they are
  // dropped, and answer is left as it was.
  if (replyTo != serial) return total;
  // Type 3 is an error reply.
  if (type == 3) {
    answer = Answer::Failed;
    return total;
  }
  Reader body(buf, bodyAt, total, little);
  // Get returns a variant: a signature, then the value. For "b" the signature takes bytes 0 to 2
  // of the body and the boolean, a 32-bit number, starts at 4.
  const std::string sig = body.Sig();
  const std::uint32_t v = sig == "b" ? body.U32() : 0;
  answer = body.Ok() && sig == "b" ? (v ? Answer::Yes : Answer::No) : Answer::Failed;
  return total;
}

bool SendAll(int fd, const std::vector<std::uint8_t>& b) {
  std::size_t at = 0;
  while (at < b.size()) {
    // send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL turns a
    // closed connection into an error instead of a SIGPIPE, which would end the program.
    const ssize_t n = send(fd, b.data() + at, b.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads more of the stream into buf before the deadline; false at its end or on time-out.
bool ReadMore(int fd, std::vector<std::uint8_t>& buf, std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // The size is checked before reading, so the buffer can pass the limit by at most one chunk.
  if (left.count() <= 0 || buf.size() > kMaxReply) return false;
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
  std::uint8_t chunk[4096];
  const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buf.insert(buf.end(), chunk, chunk + n);
  return true;
}

bool Ask(int fd, std::string& why) {
  // Stands for the early returns below. It is also left in place when the answer is yes, so why
  // has a meaning only with false.
  why = "the session bus did not answer";
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  char uid[32];
  std::snprintf(uid, sizeof uid, "%u", static_cast<unsigned>(getuid()));
  std::string hex;
  // The user number is sent as the hex codes of its decimal digits: 1000 becomes "31303030".
  for (const char* p = uid; *p; ++p) {
    char h[3];
    std::snprintf(h, sizeof h, "%02x", static_cast<unsigned char>(*p));
    hex += h;
  }
  // The protocol starts with a zero byte. It is added as a string of its own because a literal
  // would end at it.
  const std::string auth = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
  if (!SendAll(fd, std::vector<std::uint8_t>(auth.begin(), auth.end()))) return false;
  std::vector<std::uint8_t> buf;
  while (std::find(buf.begin(), buf.end(), '\n') == buf.end())
    if (!ReadMore(fd, buf, deadline)) return false;
  if (buf.size() < 3 || buf[0] != 'O' || buf[1] != 'K') {
    why = "the session bus refused us";
    return false;
  }
  // What came after the line is the start of the messages.
  buf.erase(buf.begin(), std::find(buf.begin(), buf.end(), '\n') + 1);
  const std::string begin = "BEGIN\r\n";
  // BEGIN and both calls go out together, without waiting for the reply to Hello. Hello must stay
  // first, as the bus accepts no other call before it.
  std::vector<std::uint8_t> out(begin.begin(), begin.end());
  const auto hello = Call(1, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {});
  const auto get = Call(2, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                        {"org.a11y.Status", "IsEnabled"});
  out.insert(out.end(), hello.begin(), hello.end());
  out.insert(out.end(), get.begin(), get.end());
  if (!SendAll(fd, out)) return false;
  for (;;) {
    Answer a = Answer::None;
    const std::size_t used = OneMessage(buf, 2, a);
    if (used == 0) {
      if (!ReadMore(fd, buf, deadline)) {
        why = "the session bus did not say whether accessibility is on";
        return false;
      }
      continue;
    }
    // Puts the next message at offset 0, where OneMessage and the alignment in Reader expect it.
    buf.erase(buf.begin(), buf.begin() + static_cast<long>(used));
    if (a == Answer::Yes) return true;
    if (a == Answer::No) {
      why = "the desktop's accessibility is off";
      return false;
    }
    if (a == Answer::Failed) {
      why = "the session bus has no accessibility launcher";
      return false;
    }
  }
}

}  // namespace

bool AccessibilityEnabled(const std::string& sessionAddress, std::string& why) {
  const int fd = Connect(sessionAddress);
  if (fd < 0) {
    why = "cannot reach the session bus";
    return false;
  }
  // Ask has many ways out and closes nothing, so the socket is closed here.
  const bool on = Ask(fd, why);
  close(fd);
  return on;
}

}  // namespace vcl::access

#else

namespace vcl::access {
bool AccessibilityEnabled(const std::string&, std::string& why) {
  why = "no session bus on this system";
  return false;
}
}  // namespace vcl::access

#endif
