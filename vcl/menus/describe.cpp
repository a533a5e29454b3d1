// The accessible description of a menu: the bar (or the pop-up menu) as a part of the form
// that shows it, its visible items as parts of that, sub-items inside their items.
#include "vcl/access/description.h"
#include "vcl/menus.h"

namespace vcl {

namespace {

// Deeper sub-menus are described as items without their sub-items: a description is built
// (and read by the adaptors) recursively, and a menu built by code may nest without bound.
constexpr int kDescribedDepth = 32;

// The caption as read: each '&' marking an accelerator dropped, "&&" read as one '&'.
std::string Spoken(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == '&') continue;
    out += caption[i];
  }
  return out;
}

access::Description DescribeItem(TMenuItem* item, int part, int depth) {
  using access::Role;
  using access::State;
  access::Description d;
  d.part = part;
  d.id = item->Name();
  d.role = item->IsLine() ? Role::Separator : Role::MenuItem;
  if (!item->IsLine()) d.name = Spoken(item->Caption());
  d.description = item->Hint().substr(0, item->Hint().find('|'));
  d.accelerator = ShortCutToText(item->ShortCut());
  d.states.Set(State::Enabled, item->Enabled());
  d.states.Set(State::Sensitive, item->Enabled());
  d.states.Set(State::Visible);
  d.states.Set(State::Checkable, item->RadioItem() || item->AutoCheck() || item->Checked());
  d.states.Set(State::Checked, item->Checked());
  d.states.Set(State::Default, item->Default());
  d.states.Set(State::Expandable, item->Count() > 0);
  if (!item->IsLine() && item->Count() == 0)
    d.actions = {{"click", "Chooses the item", [item] { item->Click(); }}};
  if (depth < kDescribedDepth) {
    int n = 0;
    for (int i = 0; i < item->Count(); ++i)
      if (item->Items(i)->Visible()) d.parts.push_back(DescribeItem(item->Items(i), ++n, depth + 1));
  }
  return d;
}

}  // namespace

access::Description DescribeMenuItem(TMenuItem* item, int part) { return DescribeItem(item, part, 0); }

access::Description DescribeMenu(const TMenu& menu, int part) {
  access::Description d = DescribeItem(menu.Items(), part, 0);
  d.id = menu.Name();
  d.role = dynamic_cast<const TMainMenu*>(&menu) ? access::Role::MenuBar : access::Role::Menu;
  d.actions.clear();
  d.states.Set(access::State::Expandable, false);
  return d;
}

}  // namespace vcl
