// TStatusPanel: one panel of a status bar.
#include "vcl/comctrls.h"

namespace vcl {

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

void TStatusPanel::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TStatusPanel*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  FText = s->FText;
  FWidth = s->FWidth;
  FAlignment = s->FAlignment;
  FBevel = s->FBevel;
  FStyle = s->FStyle;
  Changed(false);
}

}  // namespace vcl
