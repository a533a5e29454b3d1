/*
 * Drives a form on an in-memory backend as a user would and checks what it painted. A session
 * installs its backend into the global Application and takes it out again at the end, so
 * everything that needs a window happens between the two. The input helpers all end in send, which
 * scales the event, addresses it to the form's window, injects it and pumps messages, so its
 * effects can be checked as soon as the helper returns. The picture helpers read the form's
 * framebuffer directly, and DamageCheck compares it with a full repaint.
 */
#include "headless.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "vcl/automation/input.h"
#include "vcl/cachecheck.h"
#include "vcl/gfx/codecs.h"

#ifndef OUTBOX_TEST_OUT
#define OUTBOX_TEST_OUT "."
#endif

namespace testing_support {

using vcl::backend::Event;
using vcl::backend::EventType;

HeadlessSession::HeadlessSession() {
  // Tests choose their scale through the backend; a scale from the environment is not theirs.
  unsetenv("OUTBOX_SCALE");
  vcl::Application->SetRequestedScale(0);
  auto b = std::make_unique<vcl::backend::HeadlessBackend>();
  // Taken before the move empties b; from here on the session only borrows the backend it handed
  // to Application.
  backend_ = b.get();
  vcl::Application->SetBackend(std::move(b));
  vcl::Application->ResetTerminated();
}

HeadlessSession::~HeadlessSession() {
  // Application outlives the session, so a capture left by a press without its release would
  // otherwise carry over into the next test.
  vcl::Application->SetCaptureControl(nullptr);
  vcl::Application->SetBackend(nullptr);
}

vcl::backend::HeadlessWindow* HeadlessSession::window(vcl::TCustomForm* f) const {
  return f->Window() ? backend_->window(f->Window()->id()) : nullptr;
}

// With an event scale of 2, a press at (10, 5) is injected at (20, 10). Width and height scale
// too, so resize uses the same units; wheel notches and key codes stay as given.
void HeadlessSession::send(vcl::TCustomForm* f, Event e) {
  e.x *= eventScale_;
  e.y *= eventScale_;
  e.width *= eventScale_;
  e.height *= eventScale_;
  e.window = f->Window() ? f->Window()->id() : 0;
  backend_->inject(e);
  pump();
}

void HeadlessSession::press(vcl::TCustomForm* f, int x, int y, vcl::backend::Button b) {
  send(f, vcl::automation::MouseEvent(EventType::MouseDown, x, y, b));
}

void HeadlessSession::move(vcl::TCustomForm* f, int x, int y) { send(f, vcl::automation::MouseEvent(EventType::MouseMove, x, y)); }

void HeadlessSession::release(vcl::TCustomForm* f, int x, int y, vcl::backend::Button b) {
  send(f, vcl::automation::MouseEvent(EventType::MouseUp, x, y, b));
}

// Each of the three steps pumps on its own and reads f again, so the form must survive its own
// mouse-down handlers.
void HeadlessSession::click(vcl::TCustomForm* f, int x, int y, vcl::backend::Button b) {
  move(f, x, y);
  press(f, x, y, b);
  release(f, x, y, b);
}

void HeadlessSession::wheel(vcl::TCustomForm* f, int x, int y, int notches, bool horizontal) {
  send(f, vcl::automation::WheelEvent(x, y, notches, horizontal));
}

void HeadlessSession::resize(vcl::TCustomForm* f, int clientWidth, int clientHeight) {
  send(f, vcl::automation::ResizeEvent(clientWidth, clientHeight));
}

void HeadlessSession::keyDown(vcl::TCustomForm* f, std::uint16_t key, vcl::TShiftState shift) {
  send(f, vcl::automation::KeyEvent(EventType::KeyDown, key, shift));
}

void HeadlessSession::keyUp(vcl::TCustomForm* f, std::uint16_t key, vcl::TShiftState shift) {
  send(f, vcl::automation::KeyEvent(EventType::KeyUp, key, shift));
}

void HeadlessSession::key(vcl::TCustomForm* f, std::uint16_t key, vcl::TShiftState shift) {
  keyDown(f, key, shift);
  keyUp(f, key, shift);
}

void HeadlessSession::text(vcl::TCustomForm* f, char32_t ch) { send(f, vcl::automation::TextEvent(ch)); }

static std::string OutPath(const std::string& name) {
  std::filesystem::create_directories(OUTBOX_TEST_OUT);
  return std::string(OUTBOX_TEST_OUT) + "/" + name + ".png";
}

std::string SavePng(vcl::TCustomForm* f, const std::string& name) {
  std::string path = OutPath(name);
  const auto& fb = f->Framebuffer();
  gfx::writeFile(path, gfx::encodePng(fb, fb.bounds()));
  return path;
}

std::string SavePng(const gfx::Framebuffer& fb, const std::string& name) {
  std::string path = OutPath(name);
  gfx::writeFile(path, gfx::encodePng(fb, fb.bounds()));
  return path;
}

// The mask drops the top byte: 0xFF112233 gives 0x112233.
unsigned Pixel(vcl::TCustomForm* f, int x, int y) { return f->Framebuffer().pixel(x, y) & 0xFFFFFF; }

std::string DamageCheck(vcl::TCustomForm* f, const std::string& name) {
  vcl::Application->ProcessMessages();
  // The kept layout values first: a stale one can paint the same wrong picture both ways.
  if (const std::vector<std::string> stale = vcl::CheckCaches(*f); !stale.empty()) {
    std::string out = "kept values differ from their recomputation:";
    for (const std::string& d : stale) out += "\n  " + d;
    return out;
  }
  // This must be a copy: RepaintAll paints over the form's own framebuffer, and a reference would
  // compare the full repaint with itself.
  gfx::Framebuffer incremental = f->Framebuffer();
  f->RepaintAll();
  const gfx::Framebuffer& full = f->Framebuffer();
  // Also keeps the loops below, which run over the full picture's size, inside both framebuffers.
  if (incremental.width() != full.width() || incremental.height() != full.height()) return "sizes differ";
  long long diff = 0;
  int fx = -1, fy = -1;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x)
      if (incremental.pixel(x, y) != full.pixel(x, y)) {
        // diff is still zero only at the first mismatch, so fx and fy keep the topmost one,
        // leftmost in its row.
        if (!diff) fx = x, fy = y;
        ++diff;
      }
  if (!diff) return {};
  gfx::writeFile(OutPath(name + "-incremental"), gfx::encodePng(incremental, incremental.bounds()));
  // The form still holds the full repaint here, so saving the form saves that side.
  SavePng(f, name + "-full");
  char buf[160];
  std::snprintf(buf, sizeof buf, "%lld pixels differ, first at (%d, %d): incremental %06X, full %06X", diff, fx, fy,
                incremental.pixel(fx, fy) & 0xFFFFFF, full.pixel(fx, fy) & 0xFFFFFF);
  return buf;
}

}  // namespace testing_support
