// Stand-in page controls shown as pages.
#include "form/pages.h"

#include <algorithm>
#include <map>
#include <vector>

#include "vcl/streaming/placeholder.h"

namespace formview {

namespace {

constexpr int kInset = 4;  // the page area's frame

// ActivePage by component name, from the description.
void ActivePages(const vcl::dfm::Object& o, std::map<std::string, std::string>& out, int depth) {
  if (depth > vcl::dfm::kMaxDepth) return;
  for (const vcl::dfm::Property& p : o.properties)
    if (vcl::SameText(p.name, "ActivePage") && p.value.type == vcl::dfm::ValueType::Ident) out[o.name] = p.value.text;
  for (const vcl::dfm::Object& c : o.children) ActivePages(c, out, depth + 1);
}

}  // namespace

void ArrangePages(vcl::TForm* form, const vcl::dfm::Object& description) {
  std::map<std::string, std::string> active;
  ActivePages(description, active, 1);
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* book = dynamic_cast<vcl::TPlaceholderControl*>(form->Components(i));
    // Pages get SetContainer(true) below, so one met later in this loop is not taken for a book
    // itself.
    if (!book || book->Container()) continue;
    std::vector<vcl::TPlaceholderControl*> pages;
    book->ForEachChild([&](vcl::TControl* c) {
      auto* p = dynamic_cast<vcl::TPlaceholderControl*>(c);
      if (p && p->Width() == 0 && p->Height() == 0 && p->Align() == vcl::alNone) pages.push_back(p);
    });
    if (pages.empty()) continue;
    int shown = 0;
    std::vector<std::string> captions;
    for (std::size_t k = 0; k < pages.size(); ++k) {
      captions.push_back(pages[k]->Caption().empty() ? pages[k]->Name() : pages[k]->Caption());
      // A book with no entry, or whose entry matches no page, keeps index 0.
      if (auto it = active.find(book->Name()); it != active.end() && vcl::SameText(it->second, pages[k]->Name()))
        shown = static_cast<int>(k);
    }
    book->SetTabs(captions, shown);
    const int top = vcl::TPlaceholderControl::kTabHeight + kInset;
    for (std::size_t k = 0; k < pages.size(); ++k) {
      vcl::TPlaceholderControl* p = pages[k];
      p->SetContainer(true);
      p->SetCaption("");  // shown on its tab
      // A book 200 wide gives pages 192 wide; a book smaller than the insets gives 0, not a
      // negative size.
      p->SetBounds(kInset, top, std::max(0, book->Width() - 2 * kInset), std::max(0, book->Height() - top - kInset));
      p->SetVisible(static_cast<int>(k) == shown);
    }
  }
}

}  // namespace formview
