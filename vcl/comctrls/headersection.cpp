// THeaderSection: one section of a header control.
#include <algorithm>

#include "vcl/comctrls.h"

namespace vcl {

// Holds one header section's width within its limits and works out where the section starts. Each
// setter ends in Changed(false), which tells the collection. Left is not stored: it adds up the
// widths of the sections before this one, so a change to one width moves those after it.
THeaderSection::THeaderSection(TCollection* Collection) : TCollectionItem(Collection) {}

void THeaderSection::SetWidth(int v) {
  // The upper bound takes in FMinWidth because std::clamp needs its low end no higher than its
  // high end. A minimum above the maximum therefore wins: limits 80 and 50 give 80.
  FWidth = std::clamp(v, std::max(FMinWidth, 0), std::max({FMaxWidth, FMinWidth, 0}));
  Changed(false);
}

void THeaderSection::SetMinWidth(int v) {
  FMinWidth = std::clamp(v, 0, 1 << 20);
  if (FWidth < FMinWidth) FWidth = FMinWidth;
  Changed(false);
}

void THeaderSection::SetMaxWidth(int v) {
  FMaxWidth = std::clamp(v, 0, 1 << 20);
  if (FWidth > std::max(FMaxWidth, FMinWidth)) FWidth = std::max(FMaxWidth, FMinWidth);
  Changed(false);
}

int THeaderSection::Left() const {
  long long x = 0;
  for (int i = 0; i < Index(); ++i)
    x += static_cast<const THeaderSection*>(Collection()->Items(i))->FWidth;
  // The sum is kept in 64 bits and capped, so Right can add FWidth without overflowing.
  return static_cast<int>(std::min<long long>(x, INT32_MAX / 2));
}

void THeaderSection::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const THeaderSection*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  FText = s->FText;
  FWidth = s->FWidth;
  FMinWidth = s->FMinWidth;
  FMaxWidth = s->FMaxWidth;
  FImageIndex = s->FImageIndex;
  FAlignment = s->FAlignment;
  FStyle = s->FStyle;
  FAllowClick = s->FAllowClick;
  FAutoSize = s->FAutoSize;
  Changed(false);
}

}  // namespace vcl
