// The clipboard object: the application's backend holds the text.
#include "vcl/clipbrd.h"
#include "vcl/forms.h"

namespace vcl {

namespace {
// Reads and writes of both texts look the backend up here on each call and keep no copy, so
// without an Application or a backend reads give an empty string, HasText gives false and writes
// are dropped.
backend::Backend* ClipboardBackend() { return Application ? Application->Backend() : nullptr; }
constexpr backend::ClipboardKind kClip = backend::ClipboardKind::Clipboard;
constexpr backend::ClipboardKind kSelection = backend::ClipboardKind::Selection;
}  // namespace

// Built on the first call and shared by every caller; it is a static, so the pointer must not be
// deleted.
TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

std::string TClipboard::AsText() const {
  backend::Backend* b = ClipboardBackend();
  return b ? b->clipboardText(kClip) : std::string();
}

void TClipboard::SetAsText(const std::string& text) {
  if (backend::Backend* b = ClipboardBackend()) b->setClipboardText(kClip, text);
}

bool TClipboard::HasText() const {
  backend::Backend* b = ClipboardBackend();
  return b && b->hasClipboardText(kClip);
}

// Writes an empty string under kClip only; the kSelection text is not touched.
void TClipboard::Clear() { SetAsText(std::string()); }

std::string TClipboard::SelectionText() const {
  backend::Backend* b = ClipboardBackend();
  return b ? b->clipboardText(kSelection) : std::string();
}

void TClipboard::SetSelectionText(const std::string& text) {
  if (backend::Backend* b = ClipboardBackend()) b->setClipboardText(kSelection, text);
}

}  // namespace vcl
