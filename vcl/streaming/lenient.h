#pragma once
// The lenient mode of the form-description reader (ReadOptions::lenient in loader.h), for
// showing descriptions written for classes and properties this toolkit does not have.
//
// A component of an unknown class is made a placeholder (placeholder.h): a control when it
// is stored inside a control other than the root (components that are no controls sit
// directly under the root, or inside other such components: menu items, actions), when its
// entries say it has a size or a place in its parent's layout (Width, Height, Align,
// Anchors, ClientWidth, ClientHeight), or when a component stored inside it does; otherwise
// a plain component. An entry the class cannot take (an unknown property, a value of the wrong
// kind or out of range, a reference to no component of the right class) is counted here by
// class and name instead of ending the read. Events are bound to nothing. The strict mode,
// the default, is unchanged. An unknown class stored inline (a frame whose contents the
// description holds) is a placeholder drawn as a plain container of its parent's colour.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes.h"
#include "vcl/streaming/dfm.h"

namespace vcl {

class TLenientRead {
 public:
  // Unknown properties (the class has no entry of that name) by stored class, then by the
  // entry's name (dotted for nested entries: Font.Height), with their counts.
  std::map<std::string, std::map<std::string, int>> unknownProperties;
  // Entries of known properties whose values were not taken, by class and name.
  std::map<std::string, std::map<std::string, int>> refusedValues;
  // One line per refused value or reference: "Panel1.Align: unknown identifier 'alCustom'".
  std::vector<std::string> notes;
  static constexpr std::size_t kMaxNotes = 200;  // the counts go on; the lines stop here

  // Makes the stand-in for the unknown class of o, owned by owner; enclosing is the component
  // o is stored in, null for the root.
  TComponent* CreateStandIn(TComponent* owner, const dfm::Object& o, const TComponent* enclosing) const;
  // An entry of c (named entry) that could not be applied; why is the reader's message.
  void EntryRefused(const TComponent& c, std::string_view entry, const std::string& why);
  // A reference (ActiveControl = Edit1) that could not be resolved.
  void ReferenceRefused(const std::string& why);

  int UnknownPropertyCount() const;
  int RefusedValueCount() const;

 private:
  void Note(const std::string& line);
};

// Whether o, of a class the toolkit lacks, is a control by the rule above.
bool LooksVisual(const dfm::Object& o);

}  // namespace vcl
