// Opening one form file the lenient way.
#include "form/loadform.h"

#include <algorithm>
#include <filesystem>

#include "form/pages.h"
#include "vcl/base/files.h"
#include "vcl/streaming/dialect.h"
#include "vcl/streaming/loader.h"
#include "vcl/streaming/placeholder.h"
#include "vcl/streaming/registry.h"

namespace formview {

namespace {

// Takes one file from bytes to a built form in a fixed order: parse, merge ancestors, check the
// size, drop sibling properties, build, arrange pages, then count. The description is changed in
// place along the way, and later steps rely on what earlier ones did to it. Failures in reading,
// parsing and building all reach the caller as Refused, while lesser troubles gather in the form's
// notes.
std::size_t CountObjects(const vcl::dfm::Object& o, int depth) {
  std::size_t n = 1;
  if (depth < vcl::dfm::kMaxDepth)
    for (const vcl::dfm::Object& c : o.children) n += CountObjects(c, depth + 1);
  return n;
}

bool IsLfm(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  return vcl::SameText(ext, ".lfm");
}

// Placeholders are counted whether they are controls or not, but only non-controls go on to the
// band.
void Count(LoadedForm& f) {
  vcl::TForm* root = f.form.get();
  for (int i = 0; i < root->ComponentCount(); ++i) {
    vcl::TComponent* c = root->Components(i);
    const bool placeholder =
        dynamic_cast<vcl::TPlaceholderControl*>(c) || dynamic_cast<vcl::TPlaceholderComponent*>(c);
    if (placeholder) {
      ++f.placeholders;
      ++f.placeholderClasses[std::string(vcl::StoredClassOf(c))];
    } else {
      ++f.realComponents;
    }
    if (dynamic_cast<vcl::TControl*>(c)) continue;
    // Only the components the form holds directly: a menu's items stay inside their menu.
    NonVisual nv{c->Name(), std::string(vcl::StoredClassOf(c))};
    // Only a placeholder supplies a position here; other non-visual components stay at 0, 0.
    if (auto* p = dynamic_cast<vcl::TPlaceholderComponent*>(c)) {
      nv.left = p->Left();
      nv.top = p->Top();
    }
    f.band.push_back(std::move(nv));
  }
}

// The names of the top-level components of a description that are no controls.
void DropNestedNonVisual(LoadedForm& f, const vcl::dfm::Object& desc) {
  std::vector<std::string> top;
  for (const vcl::dfm::Object& c : desc.children) top.push_back(c.name);
  // A menu that is a direct child of the root keeps its entry, while the items nested in it lose
  // theirs. Matching is by name against the merged description.
  std::erase_if(f.band, [&](const NonVisual& nv) {
    return std::none_of(top.begin(), top.end(), [&](const std::string& n) { return vcl::SameText(n, nv.name); });
  });
}

}  // namespace

void DropDialectProperties(vcl::dfm::Object& o, std::map<std::string, int>& dropped) {
  vcl::dfm::DropSiblingDialect(o, &dropped);
}

std::unique_ptr<LoadedForm> LoadForm(const std::string& path, Ancestry& ancestry) {
  auto f = std::make_unique<LoadedForm>();
  f->path = path;
  std::string bytes;
  try {
    bytes = vcl::base::readFile(path, vcl::base::kMaxDescriptionBytes);
  } catch (const std::exception& e) {
    throw Refused(e.what());
  }
  const auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  vcl::dfm::Object desc;
  try {
    desc = vcl::dfm::readDescription(data, &f->format);
  } catch (const vcl::dfm::ParseError& e) {
    throw Refused(std::string("damaged: ") + e.what());
  }
  ancestry.Resolve(desc, path, f->notes);
  // The root is counted too, hence the 1 taken off: a root with three children counts 4 and n is
  // 3. Checking after the merge makes the limit cover inherited and frame contents, and checking
  // before the build avoids creating the components at all.
  if (const std::size_t n = CountObjects(desc, 1) - 1; n > kMaxComponents)
    throw Refused(std::to_string(n) + " components, more than the " + std::to_string(kMaxComponents) + " shown");
  // After the merge, so that what ancestors and frames bring is dropped too.
  if (IsLfm(path)) {
    DropDialectProperties(desc, f->dialectProperties);
    if (!f->dialectProperties.empty()) {
      int n = 0;
      // The map holds a count for each name, so counts of 3 and 2 under two names are reported as
      // 5 properties.
      for (const auto& [name, count] : f->dialectProperties) n += count;
      f->notes.push_back(std::to_string(n) + " properties of the sibling toolkit ignored");
    }
  }
  // The file's own class name has to be saved before it is overwritten just below.
  f->className = desc.className;
  f->name = desc.name;
  // The form's own class is the program's: a TForm stands in for it.
  desc.className = "TForm";
  // Both sets of classes must be registered before ReadComponent, which creates components from
  // the class names in the description.
  vcl::RegisterVclClasses();
  vcl::RegisterPlaceholderClasses();
  f->form = std::make_unique<vcl::TForm>(nullptr);
  try {
    vcl::ReadComponent(f->form.get(), desc, vcl::ReadOptions{.lenient = &f->lenient});
  } catch (const std::exception& e) {
    throw Refused(e.what());
  }
  f->frame = std::any_of(desc.properties.begin(), desc.properties.end(),
                         [](const vcl::dfm::Property& p) { return vcl::SameText(p.name, "TabOrder"); });
  if (f->frame) f->form->SetClientSize(f->form->Width(), f->form->Height());
  ArrangePages(f->form.get(), desc);
  for (const std::string& n : f->lenient.notes) f->notes.push_back(n);
  // Count fills the band that the next call trims. The totals it makes are left alone, so they
  // still include nested components.
  Count(*f);
  DropNestedNonVisual(*f, desc);
  return f;
}

}  // namespace formview
