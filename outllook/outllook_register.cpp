// TOutBox in the class registry, for form descriptions: the panel's published list with the
// component's own OnResize in the place of the panel's, then the component's six entries.
#include "outllook/outllook.h"
#include "vcl/streaming/registry.h"

// Every program linked with the component has it registered before main, even one that
// names TOutBox only in a description: the component's link options ask the linker for
// this symbol (-Wl,--undefined), which brings this file out of the static library.
extern "C" const bool outbox_outllook_registered = (RegisterOutBox(), true);

void RegisterOutBox() {
  static bool done = false;
  if (done) return;
  done = true;
  vcl::RegisterClass<TOutBox, vcl::TCustomPanel>()
      .EventBy<TProcedureResizePage>(
          "OnResize", [](const TOutBox& o) -> const TProcedureResizePage& { return o.OnResize; },
          [](TOutBox& o, TProcedureResizePage e) { o.OnResize = std::move(e); })
      .EventBy<TProcedureChangePage>(
          "OnChangePage", [](const TOutBox& o) -> const TProcedureChangePage& { return o.OnChangePage; },
          [](TOutBox& o, TProcedureChangePage e) { o.OnChangePage = std::move(e); })
      .Integer("CurrentPage", &TOutBox::CurrentPage, &TOutBox::SetCurrentPage)
      .Integer("PaginaLarghezza", &TOutBox::PaginaLarghezza, &TOutBox::SetPaginaLarghezza, 66)
      // 92, while the constructor gives 93: a new component is written with PaginaAltezza 93.
      .Integer("PaginaAltezza", &TOutBox::PaginaAltezza, &TOutBox::SetPaginaAltezza, 92)
      .Enum("Disposizione", &TOutBox::Disposizione, &TOutBox::SetDisposizione, {"Verticale", "Orizzontale", "Nessuna"})
      .Integer("Dimensione_Sx", &TOutBox::Dimensione_Sx, &TOutBox::SetDimensione_Sx);
}
