#include "vcl/backend/headless/headless.h"
#include "vcl/gfx/damage.h"

#include <algorithm>

namespace vcl::backend {

std::unique_ptr<Backend> createHeadless() { return std::make_unique<HeadlessBackend>(); }

std::unique_ptr<Window> HeadlessBackend::createWindow(const WindowParams& params) {
  auto w = std::make_unique<HeadlessWindow>(this, nextId_++, params);
  windows_[w->id()] = w.get();
  return w;
}

bool HeadlessBackend::waitEvent(Event& e, int) {
  // Nothing arrives by itself here: an empty queue means no event, at once.
  if (!events_.empty()) {
    e = events_.front();
    events_.pop_front();
    return true;
  }
  if (woken_.exchange(false)) {
    e = Event{EventType::Wake};
    return true;
  }
  return false;
}

void HeadlessBackend::wake() { woken_.store(true); }

HeadlessWindow* HeadlessBackend::window(std::uint32_t id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second;
}

HeadlessWindow* HeadlessBackend::lastWindow() const { return windows_.empty() ? nullptr : windows_.rbegin()->second; }

HeadlessWindow::HeadlessWindow(HeadlessBackend* owner, std::uint32_t id, const WindowParams& p)
    : owner_(owner), id_(id), params_(p), scale_(owner->scale_) {}

HeadlessWindow::~HeadlessWindow() { owner_->windows_.erase(id_); }

void HeadlessWindow::present(const gfx::Framebuffer& fb, const gfx::Region& dirty) {
  // The presented framebuffer is the form's own, which changes only by painting, and every
  // paint presents what it changed: copying the pending pixels when the screen is read gives
  // the same picture as copying them now.
  if (source_ && source_ != &fb) screen();
  source_ = &fb;
  if (screenWidth_ != fb.width() || screenHeight_ != fb.height()) {
    // The copy is made at its new size only when the screen is read.
    screenWidth_ = fb.width();
    screenHeight_ = fb.height();
    screen_ = gfx::Framebuffer();
    pending_ = gfx::Region(fb.bounds());
    presentedPixels_ += static_cast<long long>(fb.width()) * fb.height();
    return;
  }
  for (const gfx::Rect& r : dirty.rects()) presentedPixels_ += r.intersected(fb.bounds()).area();
  gfx::AddDamage(pending_, dirty, gfx::kPresentLimits);
}

const gfx::Framebuffer& HeadlessWindow::screen() const {
  if (screen_.width() != screenWidth_ || screen_.height() != screenHeight_) screen_.resize(screenWidth_, screenHeight_);
  if (source_ && !pending_.empty()) {
    for (const gfx::Rect& r0 : pending_.rects()) {
      gfx::Rect r = r0.intersected(source_->bounds()).intersected(screen_.bounds());
      for (int y = r.top; y < r.bottom; ++y)
        std::copy(source_->row(y) + r.left, source_->row(y) + r.right, screen_.row(y) + r.left);
    }
  }
  pending_.clear();
  return screen_;
}

}  // namespace vcl::backend
