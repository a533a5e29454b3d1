// The font dialog component: Execute shows the form over the installed families.
#include <memory>

#include "vcl/dialogs.h"
#include "vcl/gfx/font.h"

namespace vcl {

bool TFontDialog::Execute() {
  OnShow(this);
  std::unique_ptr<TFontDialogForm> f(
      new TFontDialogForm(Application, FFont, FOptions, FMinFontSize, FMaxFontSize, gfx::fontFamilies((FOptions & FontDialogOption(fdFixedPitchOnly)) != 0)));
  FForm = f.get();
  f->OnApply = [this](TObject*) { OnApply(this, 0); };
  const bool ok = f->ShowModal() == mrOk;
  FForm = nullptr;
  if (ok) FFont.Assign(&f->Chosen());
  f.reset();
  OnClose(this);
  return ok;
}

}  // namespace vcl
