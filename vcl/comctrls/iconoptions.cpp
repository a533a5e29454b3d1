// TIconOptions: how a list view arranges its icons.
#include "vcl/comctrls.h"

namespace vcl {

void TIconOptions::SetArrangement(TIconArrangement v) {
  if (v > iaLeft) return;
  FArrangement = v;
  if (FOwner) FOwner->LayoutChanged();
}

void TIconOptions::SetWrapText(bool v) {
  FWrapText = v;
  if (FOwner) FOwner->LayoutChanged();
}

}  // namespace vcl
