#include "vcl/backend/headless/headless.h"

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
  if (events_.empty()) return false;
  e = events_.front();
  events_.pop_front();
  return true;
}

void HeadlessBackend::wake() { events_.push_back(Event{EventType::Wake}); }

HeadlessWindow* HeadlessBackend::window(std::uint32_t id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second;
}

HeadlessWindow* HeadlessBackend::lastWindow() const { return windows_.empty() ? nullptr : windows_.rbegin()->second; }

HeadlessWindow::HeadlessWindow(HeadlessBackend* owner, std::uint32_t id, const WindowParams& p)
    : owner_(owner), id_(id), params_(p) {}

HeadlessWindow::~HeadlessWindow() { owner_->windows_.erase(id_); }

void HeadlessWindow::present(const gfx::Framebuffer& fb, const gfx::Region& dirty) {
  if (screen_.width() != fb.width() || screen_.height() != fb.height()) {
    screen_ = fb;
    presentedPixels_ += static_cast<long long>(fb.width()) * fb.height();
    return;
  }
  for (const gfx::Rect& r0 : dirty.rects()) {
    gfx::Rect r = r0.intersected(fb.bounds());
    for (int y = r.top; y < r.bottom; ++y)
      std::copy(fb.row(y) + r.left, fb.row(y) + r.right, screen_.row(y) + r.left);
    presentedPixels_ += r.area();
  }
}

}  // namespace vcl::backend
