// Loading into the toolkit's registered classes, the page browser's among them.
#include "dfmconv_classes.h"

#include <memory>
#include <string_view>

#include "outllook/outllook.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"
#include "vcl/streaming/registry.h"

namespace dfmconv {
namespace {

// Drops the event entries of every object of a registered class: they name methods of the
// root's own class, which the stand-in does not have.
// The entry a dotted name reaches through nested objects (EditLabel.OnClick), or null.
const vcl::TPropInfo* findEntry(const vcl::TClassInfo* info, std::string_view name) {
  for (int depth = 0; info && depth < 8; ++depth) {
    const std::size_t dot = name.find('.');
    const vcl::TPropInfo* prop = info->FindProperty(name.substr(0, dot));
    if (!prop || dot == std::string_view::npos) return prop;
    if (prop->kind != vcl::TPropKind::Nested) return nullptr;
    info = vcl::FindClassInfo(prop->nestedClass);
    name.remove_prefix(dot + 1);
  }
  return nullptr;
}

void dropEvents(vcl::dfm::Object& o) {
  if (const vcl::TClassInfo* info = vcl::FindClassInfo(o.className)) {
    std::erase_if(o.properties, [&](const vcl::dfm::Property& p) {
      const vcl::TPropInfo* prop = findEntry(info, p.name);
      return prop && prop->kind == vcl::TPropKind::Event;
    });
  }
  for (vcl::dfm::Object& c : o.children) dropEvents(c);
}

}  // namespace

std::string loadIntoClasses(vcl::dfm::Object description) {
  vcl::RegisterVclClasses();
  RegisterOutBox();
  std::string note = ", loads into the registered classes";
  const vcl::TClassInfo* info = vcl::FindClassInfo(description.className);
  if (!info || !info->CanCreate()) {
    const vcl::TClassInfo* form = vcl::FindClassInfo("TForm");
    note += " (" + description.className + " is not registered: read into a TForm, without its fields and handlers)";
    description.className = "TForm";
    dropEvents(description);
    info = form;
  }
  std::unique_ptr<vcl::TComponent> root(info->Create(nullptr));
  vcl::ReadComponent(root.get(), description);
  return note;
}

}  // namespace dfmconv
