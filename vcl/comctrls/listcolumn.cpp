// TListColumn: one column of a list view's report.
#include <algorithm>

#include "vcl/comctrls.h"

namespace vcl {

namespace {
// Stores a report column's settings and tells its collection when they change. The setters bound
// each number on its own, from 0 to this limit, and do not check width against minimum or maximum.
// Clamp brings the three together for a width passed to it.
constexpr int kMaxColumnWidth = 1 << 16;
}  // namespace

TListColumn::TListColumn(TCollection* Collection) : TCollectionItem(Collection) {}

int TListColumn::Clamp(int w) const {
  w = std::clamp(w, 0, kMaxColumnWidth);
  if (FMaxWidth > 0) w = std::min(w, FMaxWidth);
  // The minimum is applied last and so wins: with limits 80 and 50, a width of 60 becomes 50, then
  // 80.
  return std::max(w, FMinWidth);
}

void TListColumn::SetWidth(int v) {
  FWidth = std::clamp(v, 0, kMaxColumnWidth);
  Changed(false);
}

void TListColumn::SetMinWidth(int v) {
  FMinWidth = std::clamp(v, 0, kMaxColumnWidth);
  Changed(false);
}

void TListColumn::SetMaxWidth(int v) {
  FMaxWidth = std::clamp(v, 0, kMaxColumnWidth);
  Changed(false);
}

void TListColumn::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TListColumn*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  FCaption = s->FCaption;
  FWidth = s->FWidth;
  FMinWidth = s->FMinWidth;
  FMaxWidth = s->FMaxWidth;
  FImageIndex = s->FImageIndex;
  FTag = s->FTag;
  FAlignment = s->FAlignment;
  FAutoSize = s->FAutoSize;
  Changed(false);
}

}  // namespace vcl
