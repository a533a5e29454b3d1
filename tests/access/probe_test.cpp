// Asking the session bus whether accessibility is on, against a stand-in bus on a socket of
// the test's own that answers well, badly, or not at all: only a well-formed "true" turns it
// on, and nothing the bus sends crashes the program or holds it past its time limit.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "vcl/access/probe.h"

namespace {

// A D-Bus message as the bus would send it (little-endian): a reply to serial replyTo (0:
// none), of a type, with one header field more and a body.
std::vector<std::uint8_t> Message(std::uint8_t type, std::uint32_t replyTo, const std::string& signature,
                                  const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> fields;
  auto pad = [](std::vector<std::uint8_t>& b, std::size_t n) {
    while (b.size() % n) b.push_back(0);
  };
  auto u32 = [&](std::vector<std::uint8_t>& b, std::uint32_t v) {
    pad(b, 4);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  if (replyTo) {
    pad(fields, 8);
    fields.insert(fields.end(), {5, 1, 'u', 0});
    u32(fields, replyTo);
  }
  pad(fields, 8);
  fields.insert(fields.end(), {7, 1, 's', 0});  // the sender
  u32(fields, 4);
  fields.insert(fields.end(), {':', '1', '.', '1', 0});
  if (!signature.empty()) {
    pad(fields, 8);
    fields.insert(fields.end(), {8, 1, 'g', 0, static_cast<std::uint8_t>(signature.size())});
    fields.insert(fields.end(), signature.begin(), signature.end());
    fields.push_back(0);
  }
  std::vector<std::uint8_t> m{'l', type, 0, 1};
  u32(m, static_cast<std::uint32_t>(body.size()));
  u32(m, 7);
  u32(m, static_cast<std::uint32_t>(fields.size()));
  m.insert(m.end(), fields.begin(), fields.end());
  pad(m, 8);
  m.insert(m.end(), body.begin(), body.end());
  return m;
}

std::vector<std::uint8_t> BoolVariant(bool v) { return {1, 'b', 0, 0, static_cast<std::uint8_t>(v), 0, 0, 0}; }

struct Case {
  const char* what;
  std::string auth;                 // the bus's answer to AUTH
  std::vector<std::uint8_t> reply;  // what it sends after BEGIN
  bool enabled;
};

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Serves one connection on an abstract socket: the auth line, then the reply, then closes.
bool Ask(const Case& c, const std::string& name) {
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un sa{};
  sa.sun_family = AF_UNIX;
  std::memcpy(sa.sun_path + 1, name.data(), name.size());
  const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  EXPECT_EQ(bind(server, reinterpret_cast<sockaddr*>(&sa), len), 0);
  listen(server, 1);
  std::thread bus([&] {
    const int fd = accept(server, nullptr, nullptr);
    if (fd < 0) return;
    char buf[4096];
    // The NUL byte and the AUTH line.
    std::string got;
    while (got.find("\r\n") == std::string::npos) {
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    if (!c.auth.empty()) send(fd, c.auth.data(), c.auth.size(), MSG_NOSIGNAL);
    if (!c.reply.empty()) send(fd, c.reply.data(), c.reply.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    while (recv(fd, buf, sizeof buf, 0) > 0) {
    }
    close(fd);
  });
  std::string why;
  const bool on = vcl::access::AccessibilityEnabled("unix:abstract=" + name + ",guid=0", why);
  bus.join();
  close(server);
  EXPECT_TRUE(on || !why.empty()) << c.what;
  return on;
}

TEST(AccessibilityProbe, OnlyAWellFormedTrueTurnsItOn) {
  const auto hello = Message(2, 1, "s", {4, 0, 0, 0, ':', '1', '.', '9', 0});
  const auto signal = Message(4, 0, "", {});
  std::vector<std::uint8_t> huge = Message(2, 2, "v", BoolVariant(true));
  huge[12] = 0xFF;  // header fields said to run for 4 GiB
  huge[13] = 0xFF;
  huge[14] = 0xFF;
  huge[15] = 0x7F;
  std::vector<std::uint8_t> garbage(300);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const auto truncated = [&] {
    auto m = Join({hello, Message(2, 2, "v", BoolVariant(true))});
    m.resize(m.size() - 3);
    return m;
  }();
  const std::vector<Case> cases = {
      {"true", "OK 0123\r\n", Join({hello, signal, Message(2, 2, "v", BoolVariant(true))}), true},
      {"false", "OK 0123\r\n", Join({hello, Message(2, 2, "v", BoolVariant(false))}), false},
      {"an error", "OK 0123\r\n", Join({hello, Message(3, 2, "s", {2, 0, 0, 0, 'n', 'o', 0})}), false},
      {"a string, not a boolean", "OK 0123\r\n", Join({hello, Message(2, 2, "v", {1, 's', 0, 0, 1, 0, 0, 0, 'x', 0})}),
       false},
      {"a reply to another call only", "OK 0123\r\n", Join({hello, Message(2, 3, "v", BoolVariant(true))}), false},
      {"refused", "REJECTED EXTERNAL\r\n", {}, false},
      {"closed at once", "", {}, false},
      {"garbage", "OK 0123\r\n", garbage, false},
      {"a header of 2 GiB", "OK 0123\r\n", Join({hello, huge}), false},
      {"cut short", "OK 0123\r\n", truncated, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(c, "outbox-probe-test-" + std::to_string(getpid()) + "-" + std::to_string(n++)), c.enabled) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3)) << c.what;
  }
  std::string why;
  EXPECT_FALSE(vcl::access::AccessibilityEnabled("unix:abstract=outbox-nobody-listens", why));
  EXPECT_FALSE(vcl::access::AccessibilityEnabled("tcp:host=localhost,port=1", why));
  EXPECT_FALSE(vcl::access::AccessibilityEnabled("", why));
  EXPECT_FALSE(vcl::access::AccessibilityEnabled("unix:path=" + std::string(200, 'x'), why));
}

}  // namespace
