#pragma once
// Test support: a form on the headless backend driven through the real message loop.
#include <string>

#include "vcl/backend/headless/headless.h"
#include "vcl/forms.h"

namespace testing_support {

// Installs a fresh headless backend for the duration of a test.
class HeadlessSession {
 public:
  HeadlessSession();
  ~HeadlessSession();
  vcl::backend::HeadlessBackend& backend() { return *backend_; }

  // Events in the form's client coordinates, each followed by processing every message. They
  // are device positions, unless a scale is set: then logical ones, sent as the top-left
  // device pixel of their square.
  void setEventScale(int s) { eventScale_ = s; }
  void press(vcl::TCustomForm* f, int x, int y, vcl::backend::Button b = vcl::backend::Button::Left);
  void move(vcl::TCustomForm* f, int x, int y);
  void release(vcl::TCustomForm* f, int x, int y, vcl::backend::Button b = vcl::backend::Button::Left);
  void click(vcl::TCustomForm* f, int x, int y, vcl::backend::Button b = vcl::backend::Button::Left);
  void wheel(vcl::TCustomForm* f, int x, int y, int notches, bool horizontal = false);
  void resize(vcl::TCustomForm* f, int clientWidth, int clientHeight);
  // Keys as a keyboard gives them: keyDown and keyUp carry the modifiers held (shift), key
  // is both, text one typed character.
  void keyDown(vcl::TCustomForm* f, std::uint16_t key, vcl::TShiftState shift = 0);
  void keyUp(vcl::TCustomForm* f, std::uint16_t key, vcl::TShiftState shift = 0);
  void key(vcl::TCustomForm* f, std::uint16_t key, vcl::TShiftState shift = 0);
  void text(vcl::TCustomForm* f, char32_t ch);
  void pump() { vcl::Application->ProcessMessages(); }
  // Lets ms milliseconds of virtual time pass: the timers due in them fire, in order, each
  // followed by the messages and paints it causes.
  void advance(int ms) { vcl::Application->RunFor(ms); }
  std::int64_t now() const { return backend_->nowMs(); }

  vcl::backend::HeadlessWindow* window(vcl::TCustomForm* f) const;

 private:
  void send(vcl::TCustomForm* f, vcl::backend::Event e);
  vcl::backend::HeadlessBackend* backend_;
  int eventScale_ = 1;
};

// Checks every incrementally kept layout value against its recomputation (CheckCaches),
// then repaints everything into a copy and compares: an empty string when all kept values
// hold and the incrementally painted framebuffer equals a full repaint, else what differs
// (for pixels, both PNGs are written under the test output folder with the given name).
std::string DamageCheck(vcl::TCustomForm* f, const std::string& name = "damage");

// Writes the form's framebuffer as PNG under the test output folder; returns the path.
std::string SavePng(vcl::TCustomForm* f, const std::string& name);
std::string SavePng(const gfx::Framebuffer& fb, const std::string& name);

// 0xRRGGBB of a framebuffer pixel.
unsigned Pixel(vcl::TCustomForm* f, int x, int y);

}  // namespace testing_support
