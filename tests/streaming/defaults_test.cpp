// Every registered class against its own published list: a fresh object holds the stored
// default of each entry it would leave out, so that what a writer omits reads back the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/controls.h"
#include "vcl/streaming/registry.h"

using namespace vcl;

namespace {

const TPropInfo* Find(const TClassInfo& info, std::string_view name) {
  for (const TPropInfo* p : info.Properties())
    if (SameText(p->name, name)) return p;
  return nullptr;
}

// The entries of obj whose value differs from a stored default while the writer would leave
// them out as equal to it.
std::string Mismatches(const TClassInfo& info, TPersistent& obj) {
  std::string out;
  for (const TPropInfo* p : info.Properties()) {
    if (!p->IsOrdinal() || !p->ordDefault.has || !p->getOrd) continue;
    if (p->stored && !p->stored(obj)) continue;
    const std::int64_t v = p->getOrd(obj);
    if (v != p->ordDefault.value)
      out += " " + p->name + " is " + std::to_string(v) + ", default " + std::to_string(p->ordDefault.value) + ";";
  }
  return out;
}

}  // namespace

TEST(StoredDefaults, FreshObjectsOfEveryClassHoldWhatTheirWriterLeavesOut) {
  int checked = 0;
  for (const TClassInfo* info : RegisteredClasses()) {
    if (!info->CanCreate()) continue;
    // The page browser (and the test class modelled on it) gives Align, ParentColor and the
    // page height values that its descriptions store on purpose.
    if (info->Name() == "TOutBox" || info->Name() == "TProbe") continue;
    std::unique_ptr<TComponent> c(info->Create(nullptr));
    EXPECT_EQ(Mismatches(*info, *c), "") << info->Name();
    // A colour of its own, once the parent's is no longer followed, is the stored default too:
    // a description that says only ParentColor = False must read back the colour it meant.
    const TPropInfo* parentColor = Find(*info, "ParentColor");
    const TPropInfo* color = Find(*info, "Color");
    if (parentColor && color && color->ordDefault.has && parentColor->setOrd) {
      parentColor->setOrd(*c, 0);
      EXPECT_EQ(color->getOrd(*c), color->ordDefault.value) << info->Name() << " with ParentColor = False";
    }
    ++checked;
  }
  EXPECT_GT(checked, 10);
}
