#pragma once
// Page controls the toolkit lacks: a stand-in whose stand-in children were stored without a
// size (tab sheets, which their page control places) shows them as pages: a row of tabs with
// their captions, the active page (ActivePage, else the first) filling the page area and the
// others hidden, as at run time.
#include "vcl/forms.h"
#include "vcl/streaming/dfm.h"

namespace formview {

void ArrangePages(vcl::TForm* form, const vcl::dfm::Object& description);

}  // namespace formview
