#pragma once
// Windows in memory, events injected by tests and scripts.
#include <atomic>
#include <deque>
#include <map>
#include <string>

#include "vcl/backend/backend.h"

namespace vcl::backend {

class HeadlessWindow;

// Time is virtual: the clock stands still until advanceClock moves it, so timers fire only
// where a test or a script says time passes, and every run is the same. The screen is a plane
// on which each window's client area lies at its (left, top); windows have no frames.
class HeadlessBackend final : public Backend {
 public:
  std::string name() const override { return "headless"; }
  bool headless() const override { return true; }
  int defaultScale() const override { return scale_; }
  // The scale new windows report (1 unless told).
  void setDefaultScale(int s) { scale_ = s < 1 ? 1 : s > 4 ? 4 : s; }
  std::unique_ptr<Window> createWindow(const WindowParams& params) override;
  // Never blocks: nothing arrives by itself here, save a wake from another thread.
  bool waitEvent(Event& e, int timeoutMs) override;
  void wake() override;
  std::int64_t nowMs() const override { return now_; }
  // One screen, 1920 x 1080 device pixels unless told.
  gfx::Rect workArea(const Window*) const override { return workArea_; }
  void setWorkArea(const gfx::Rect& r) { workArea_ = r; }
  bool advanceClock(std::int64_t ms) override {
    if (ms > now_) now_ = ms;
    return true;
  }
  // The clipboards live in the process.
  std::string clipboardText(ClipboardKind kind) override { return clip_[static_cast<int>(kind)]; }
  void setClipboardText(ClipboardKind kind, const std::string& text) override { clip_[static_cast<int>(kind)] = text; }
  bool hasClipboardText(ClipboardKind kind) override { return !clip_[static_cast<int>(kind)].empty(); }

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
  std::int64_t now_ = 0;
  gfx::Rect workArea_{0, 0, 1920, 1080};
  std::atomic<bool> woken_{false};  // set from any thread by wake
  std::string clip_[2];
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
  void setTextInputRect(const gfx::Rect& r) override { textInputRect_ = r; }
  const gfx::Rect& textInputRect() const { return textInputRect_; }
  void hide() override { shown_ = false; }
  void setStayOnTop(bool on) override { params_.stayOnTop = on; }
  void setModalFor(const Window* owner) override { modalFor_ = owner ? owner->id() : 0; }
  std::uint32_t modalFor() const { return modalFor_; }  // the owner's id while modal, else 0
  void setShowState(WindowShowState s) override { state_ = s; }
  WindowShowState showState() const { return state_; }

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
  gfx::Rect textInputRect_{};
  long long presentedPixels_ = 0;
  int cursor_ = 0;
  int scale_ = 1;
  std::uint32_t modalFor_ = 0;
  bool captured_ = false;
  bool shown_ = false;
  WindowShowState state_ = WindowShowState::Normal;
};

}  // namespace vcl::backend
