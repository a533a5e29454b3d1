// outbox-pdf-render: renders the pages of one PDF for outbox-view, which starts it with the
// request channel as standard input and the document as descriptor 3 (see pdf_helper.h).
#include <cstdio>
#include <cstring>

#include "view/pdf_helper.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) {
    std::fprintf(stderr, "outbox-pdf-render: renders PDF pages for outbox-view, which starts it; not for use by hand\n");
    return 2;
  }
  return view::ServePdfRequests(0, 3);
}
