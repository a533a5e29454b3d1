#pragma once
// Windows in memory, events injected by tests and scripts.
#include <deque>
#include <map>
#include <string>

#include "vcl/backend/backend.h"

namespace vcl::backend {

class HeadlessWindow;

class HeadlessBackend final : public Backend {
 public:
  std::string name() const override { return "headless"; }
  bool headless() const override { return true; }
  int defaultScale() const override { return scale_; }
  // The scale new windows report (1 unless told).
  void setDefaultScale(int s) { scale_ = s < 1 ? 1 : s > 4 ? 4 : s; }
  std::unique_ptr<Window> createWindow(const WindowParams& params) override;
  bool waitEvent(Event& e, int timeoutMs) override;
  void wake() override;

  void inject(const Event& e) { events_.push_back(e); }
  std::size_t pending() const { return events_.size(); }
  HeadlessWindow* window(std::uint32_t id) const;
  HeadlessWindow* lastWindow() const;

 private:
  friend class HeadlessWindow;
  std::deque<Event> events_;
  std::map<std::uint32_t, HeadlessWindow*> windows_;
  std::uint32_t nextId_ = 1;
  int scale_ = 1;
};

class HeadlessWindow final : public Window {
 public:
  HeadlessWindow(HeadlessBackend* owner, std::uint32_t id, const WindowParams& p);
  ~HeadlessWindow() override;
  std::uint32_t id() const override { return id_; }
  int scale() const override { return scale_; }
  // What the window system would report after a move to a screen of another density; the
  // caller injects the ScaleChanged event.
  void setPlatformScale(int s) { scale_ = s; }
  void present(const gfx::Framebuffer& fb, const gfx::Region& dirty) override;
  void setTitle(const std::string& t) override { params_.title = t; }
  void setCursor(int c) override { cursor_ = c; }
  void setCapture(bool on) override { captured_ = on; }
  void setIcon(const gfx::Image& image, const std::uint8_t*) override { icon_ = image; }
  void setClientSize(int w, int h) override { params_.clientWidth = w; params_.clientHeight = h; }
  void setPosition(int l, int t) override { params_.left = l; params_.top = t; }
  gfx::Point clientOrigin() const override { return {params_.left, params_.top}; }
  void show() override { shown_ = true; }
  void hide() override { shown_ = false; }

  const WindowParams& params() const { return params_; }
  int cursor() const { return cursor_; }
  bool captured() const { return captured_; }
  bool shown() const { return shown_; }
  const gfx::Image& icon() const { return icon_; }
  // What has been presented so far: the screen as a user would see it. Copied from the
  // presented framebuffer when read, so that presenting costs no copy of its own.
  const gfx::Framebuffer& screen() const;
  long long presentedPixels() const { return presentedPixels_; }  // since the last reset
  void resetPresentedPixels() { presentedPixels_ = 0; }

 private:
  HeadlessBackend* owner_;
  std::uint32_t id_;
  WindowParams params_;
  mutable gfx::Framebuffer screen_;           // allocated when first read after a size change
  int screenWidth_ = 0, screenHeight_ = 0;    // the size of the screen presented
  mutable gfx::Region pending_;               // presented, not yet copied into screen_
  const gfx::Framebuffer* source_ = nullptr;  // the framebuffer last presented
  gfx::Image icon_;
  long long presentedPixels_ = 0;
  int cursor_ = 0;
  int scale_ = 1;
  bool captured_ = false;
  bool shown_ = false;
};

}  // namespace vcl::backend
