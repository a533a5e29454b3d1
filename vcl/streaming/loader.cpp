/*
 * Turns a parsed form description into live components and live components back into a
 * description, guided both ways by the registered class and property tables. Reading is one
 * recursive pass that creates or finds each component, names and parents it, applies its entries
 * and descends into its children. References between components are queued during that pass and
 * resolved after it, and only then is Loaded called. Writing walks the owned tree and leaves out
 * values that equal a declared default. The functions at the end wrap one Reader or one Writer per
 * call; a read that throws leaves the root partly filled.
 */
#include "vcl/streaming/loader.h"

#include <cstring>
#include <unordered_set>

#include "vcl/base/files.h"
#include "vcl/base/text.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/resources.h"
#include "vcl/streaming/dfm_internal.h"
#include "vcl/streaming/lenient.h"

namespace vcl {

namespace {

// Shared by dotted names and collection items, in both directions: each dot followed and each item
// entered adds one to the same count, so a plain dotted name may hold up to 16 dots.
constexpr int kMaxNesting = 16;  // nested persistents inside one another (Options.Font.Name)

// Where is made of names from the description: printed with its control characters escaped.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  // Only where is escaped here, so a caller that puts stored text into what has to wrap it first,
  // as in base::quoted(v.text).
  throw EReadError(base::escaped(where) + ": " + what);
}

// Runs a write accessor (or a constructor) and reports the toolkit's errors as read errors
// at the place they happened.
template <class F> void Guarded(const std::string& where, F&& f) {
  try {
    f();
  } catch (const EReadError&) {
    // An EReadError already carries its place, so it passes unchanged instead of getting a second
    // prefix. This happens when a guarded function itself calls Fail, as in ReadStrings.
    throw;
  } catch (const Exception& e) {
    Fail(where, e.what());
  }
}

// An Extended value as a long double (every bit of it where long double is the 80-bit
// format), and back.
long double ExtendedValue(const dfm::Value& v) {
  // Where long double has another layout the ten stored bytes cannot be copied into it, so the
  // value comes from real, with the precision of a double.
  if constexpr (!dfm::detail::kX87LongDouble) return v.real;
  long double ld = 0;
  // A long double usually takes more bytes than the ten that carry its value; the rest are cleared
  // so that no byte is left undefined.
  std::memset(&ld, 0, sizeof ld);
  std::memcpy(&ld, v.extended, 10);
  return ld;
}

// Fills real with the rounded double beside the exact ten bytes, so code that looks only at real
// still finds a close value.
dfm::Value ExtendedOf(long double ld) {
  if constexpr (!dfm::detail::kX87LongDouble) return dfm::Value::Real(static_cast<double>(ld));
  dfm::Value r;
  r.type = dfm::ValueType::Extended;
  r.real = static_cast<double>(ld);
  std::memcpy(r.extended, &ld, 10);
  return r;
}

std::string Found(const dfm::Value& v) {
  using T = dfm::ValueType;
  switch (v.type) {
    case T::Int8: case T::Int16: case T::Int32: case T::Int64: return "an integer";
    case T::Extended: case T::Single: case T::Double: case T::Currency: case T::Date: return "a real number";
    case T::String: case T::LString: case T::WString: case T::UTF8String: return "a string";
    case T::Ident: return "the identifier " + base::quoted(v.text);
    case T::False: case T::True: return "a boolean";
    case T::Binary: return "binary data";
    case T::Set: return "a set";
    case T::Nil: return "nil";
    case T::List: return "a list";
    case T::Collection: return "a collection";
    case T::Null: break;
  }
  return "no value";
}

// For Nested and Strings the text names the dotted form, because a bare entry of these kinds is
// itself the mistake: a string given to a property Lines reads "expected Lines.Strings, a list of
// strings, found a string".
std::string Expected(const TPropInfo& p) {
  switch (p.kind) {
    case TPropKind::Integer: return "an integer";
    case TPropKind::Boolean: return "True or False";
    case TPropKind::Enumeration: return "an identifier";
    case TPropKind::Set: return "a set";
    case TPropKind::String: return "a string";
    case TPropKind::Color: return "a colour";
    case TPropKind::Cursor: return "a cursor";
    case TPropKind::Event: return "a method name";
    case TPropKind::Binary: return "binary data";
    case TPropKind::Component: return "a component name";
    case TPropKind::Nested: return p.name + ".<entry> entries";
    case TPropKind::Strings: return p.name + ".Strings, a list of strings";
    case TPropKind::Collection: return "a collection";
    case TPropKind::Integers: return "a list of integers";
    case TPropKind::Float: return "a number";
    case TPropKind::Reserved: break;
  }
  return "a value";
}

// Never returns, so the code after a check such as if (!v.isInteger()) WrongKind(...) can rely on
// the kind of v.
[[noreturn]] void WrongKind(const std::string& where, const TPropInfo& p, const dfm::Value& v) {
  Fail(where, "expected " + Expected(p) + ", found " + Found(v));
}

// An unnamed component goes by its class name, as in "TLabel.Caption". The result is for messages
// only; lookups use the stored name.
std::string Label(const std::string& name, std::string_view className) {
  return name.empty() ? std::string(className) : name;
}

// Serves a single Run. The root belongs to the caller, and the components created here are owned
// by the root. A null lenient selects the strict mode.
class Reader {
 public:
  Reader(TComponent* root, TLenientRead* lenient) : root_(root), lenient_(lenient) {}

  void Run(const dfm::Object& desc) {
    // Has to come before the first lookup, since ClassInfoOf and FindClassInfo answer from the
    // registered classes.
    RegisterVclClasses();
    const std::string label = Label(desc.name.empty() ? root_->Name() : desc.name, root_->ClassName());
    rootInfo_ = ClassInfoOf(root_);
    if (!rootInfo_) Fail(label, "class " + base::quoted(std::string(root_->ClassName())) + " is not registered");
    // The description may also be for an ancestor: with a root of class TForm2 derived from
    // TForm1, the stored class TForm1 passes. An empty stored class skips the test.
    if (!desc.className.empty() && !rootInfo_->InheritsFrom(desc.className))
      Fail(label, "the description is for a " + base::escaped(desc.className) + ", not a " + std::string(root_->ClassName()));
    try {
      // Set before the name and the entries, so that every write accessor called below meets a
      // component that is being loaded.
      root_->SetLoading(true);
      loaded_.push_back(root_);
      if (!desc.name.empty()) Guarded(label, [&] { root_->SetName(desc.name); });
      TWinControl* held = HoldAlign(root_);
      ApplyEntries(root_, *rootInfo_, desc, label);
      for (const dfm::Object& child : desc.children) ReadChild(child, root_, label, 1);
      ReleaseAlign(held, label);
      // Waits for the whole tree, because an entry may name a component stored further down:
      // ActiveControl = Edit1 on the root is read before Edit1 is created.
      ResolveReferences();
      CheckRequiredFields();
    } catch (...) {
      // The caller destroys the half-built root; nothing is left in the loading state. The
      // root's events bound here are unbound, so that its destructor (OnDestroy) never calls
      // into a derived form whose construction this failure ends.
      for (TComponent* c : Alive()) c->SetLoading(false);
      // A null method clears the binding. The list holds only events set on the root itself, not
      // those of its children or nested objects.
      for (const TPropInfo* p : rootEvents_) p->setEvent(*root_, nullptr, root_);
      throw;
    }
    // Goes in reading order, so the root comes first and a container comes before the components
    // stored inside it.
    for (TComponent* c : Alive()) c->Loaded();
    // Last of all, so that whatever the form runs on creation finds its components loaded and its
    // references set. A root that is no form skips this.
    if (auto* form = dynamic_cast<TCustomForm*>(root_)) form->DoCreate();
  }

 private:
  // References to components, by name, once every component of the description exists.
  struct Reference {
    // The object that has the property, which may be a nested persistent or a collection item and
    // not a component.
    TPersistent* obj;
    const TPropInfo* prop;
    std::string name;
    // The full path of the entry, kept because the resolving happens after the recursion that knew
    // it has ended.
    std::string where;
  };
  void ResolveReferences() {
    for (const Reference& r : references_) {
      try {
        Resolve(r);
      } catch (const EReadError& e) {
        // The strict mode stops at the first bad reference; the lenient mode notes it and goes on
        // with the next. Errors thrown by the setter arrive here too, as Guarded has turned them
        // into EReadError.
        if (!lenient_) throw;
        lenient_->ReferenceRefused(e.what());
      }
    }
    references_.clear();
  }

  // Every required field of the root's class (and its ancestors) got its component: a handler
  // that uses a field the description left out would find it null.
  void CheckRequiredFields() const {
    // Ends the walk after 256 classes, so a parent chain that leads back to itself cannot loop
    // forever.
    int guard = 0;
    for (const TClassInfo* c = rootInfo_; c && guard < 256; c = c->Parent(), ++guard)
      for (const TFieldInfo& f : c->OwnFields()) {
        // Tests for a component of that name among the root's, not the field itself, so one the
        // root made in its own constructor counts even when the description never mentions it.
        if (f.use == TFieldUse::Optional || root_->FindComponent(f.name)) continue;
        const std::string where = std::string(c->Name()) + "." + f.name;
        if (lenient_) {
          lenient_->ReferenceRefused(where + ": no component of this name in the description");
          continue;
        }
        Fail(where, "no component of this name in the description");
      }
  }

  // A name "Form2.Images1" names a component of another form or data module: found when
  // the application holds a root of that name, else left nil, as that root is not loaded.
  // True when the name is of a root that is not loaded; else *found is what it names.
  static bool OfAbsentRoot(std::string_view name, TComponent** found) {
    // Splits at the first dot: "Form2.Images1" gives the root name "Form2" and the component name
    // "Images1". If Form2 is there but has no Images1, the result is false with *found null, and
    // Resolve then reports the missing component. A name without a dot leaves *found alone.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    TComponent* other = Application ? Application->FindComponent(name.substr(0, dot)) : nullptr;
    if (!other) return true;
    *found = other->FindComponent(name.substr(dot + 1));
    return false;
  }

  void Resolve(const Reference& r) {
    TComponent* c = SameText(r.name, root_->Name()) ? root_ : root_->FindComponent(r.name);
    // Leaves the property as it is and raises no error, in the strict mode as well.
    if (!c && OfAbsentRoot(r.name, &c)) return;
    if (!c) Fail(r.where, "no component named " + base::quoted(r.name));
    bool ok = false;
    Guarded(r.where, [&] { ok = r.prop->setComp(*r.obj, c); });
    // The setter answers false when the component found is not of the property's class, so a name
    // that exists can still be refused.
    if (!ok)
      Fail(r.where, base::quoted(r.name) + " is a " + std::string(c->ClassName()) + ", not a " +
                        std::string(r.prop->componentClass));
  }

  // The components read, in reading order, that still exist (a handler may have freed one).
  std::vector<TComponent*> Alive() const {
    // Built afresh from what the root owns now. The pointers in loaded_ are only compared with
    // this set, never followed, so one whose component has been freed does no harm.
    std::unordered_set<TComponent*> owned;
    for (int i = 0; i < root_->ComponentCount(); ++i) owned.insert(root_->Components(i));
    std::vector<TComponent*> out;
    for (TComponent* c : loaded_)
      if (c == root_ || owned.count(c)) out.push_back(c);
    return out;
  }

  // The order matters: the component is created, put in the loading state, named, stored in the
  // root's field and given its parent before its entries are applied, and its own children come
  // last. Children of the root have depth 1.
  void ReadChild(const dfm::Object& o, TComponent* enclosing, const std::string& enclosingLabel, int depth) {
    const std::string label = Label(o.name, o.className);
    // Bounds the recursion, and with it the stack that a deeply nested description can use.
    if (depth > dfm::kMaxDepth) Fail(label, "objects are nested too deeply");
    const bool inherited = o.flags & dfm::Object::Inherited;
    TComponent* c = nullptr;
    const TClassInfo* info = nullptr;
    if (inherited) {
      // A component the root made itself; the description only changes it.
      c = o.name.empty() ? nullptr : root_->FindComponent(o.name);
      if (!c) Fail(label, "no inherited component of this name");
      info = ClassInfoOf(c);
      if (!info) Fail(label, "class " + base::quoted(std::string(c->ClassName())) + " is not registered");
    } else {
      info = FindClassInfo(o.className);
      if (!info && lenient_) {
        if (!o.name.empty() && root_->FindComponent(o.name)) Fail(label, "a component of this name already exists");
        // The root is passed as no enclosing component, so CreateStandIn gets a non-null one only
        // for an object stored inside another component.
        Guarded(label, [&] { c = lenient_->CreateStandIn(root_, o, enclosing == root_ ? nullptr : enclosing); });
        info = ClassInfoOf(c);
      }
      // Errors raised in this method itself end the read in the lenient mode too. What that mode
      // tolerates is a refused entry, an unresolved reference or a missing required field.
      if (!info) Fail(label, "unknown class " + base::quoted(o.className));
      if (!info->CanCreate()) Fail(label, "class " + base::quoted(o.className) + " cannot be created from a description");
      if (!o.name.empty() && root_->FindComponent(o.name)) Fail(label, "a component of this name already exists");
      if (!c) Guarded(label, [&] { c = info->Create(root_); });
    }
    c->SetLoading(true);
    // Recorded at once, so that a failure in any later step still takes this component out of the
    // loading state.
    loaded_.push_back(c);
    if (!o.name.empty()) {
      // An inherited component was found by this name and already has it.
      if (!inherited) Guarded(label, [&] { c->SetName(o.name); });
      // Links the component to the field of the same name in the root's class. A name with no such
      // field is fine; a field of another class fails, since it would otherwise point to the wrong
      // type.
      if (const TFieldInfo* f = rootInfo_->FindField(o.name))
        if (!f->assign(root_, c))
          Fail(label, "the field " + f->name + " of " + std::string(rootInfo_->Name()) + " holds a " +
                          std::string(f->typeName) + ", not a " + std::string(c->ClassName()));
    }
    TWinControl* held = HoldAlign(c);
    // A windowed control becomes the parent, while any other control, such as a label, cannot hold
    // children and is an error. Under a component that is no control, such as a data module as
    // root, the control gets no parent.
    if (auto* control = dynamic_cast<TControl*>(c)) {
      if (auto* parent = dynamic_cast<TWinControl*>(enclosing))
        Guarded(label, [&] { control->SetParent(parent); });
      else if (dynamic_cast<TControl*>(enclosing))
        Fail(label, base::escaped(enclosingLabel) + " (" + std::string(enclosing->ClassName()) + ") cannot hold controls");
    } else if (enclosing != root_) {
      // A menu item inside a menu, for example, is told which component it is stored in. One
      // directly under the root needs nothing more than its owner.
      Guarded(label, [&] { c->SetParentComponent(enclosing); });
    }
    ApplyEntries(c, *info, o, label);
    for (const dfm::Object& child : o.children) ReadChild(child, c, label, depth + 1);
    ReleaseAlign(held, label);
  }

  // The component's entries in stored order. The alignment of its children is held off from
  // before it gets its parent (which may resize it) until its entries and its child
  // components are read: then it aligns them once, instead of once per Align or size entry.
  void ApplyEntries(TComponent* c, const TClassInfo& info, const dfm::Object& o, const std::string& label) {
    for (const dfm::Property& p : o.properties) {
      if (!lenient_) {
        Apply(*c, info, p.name, p.value, label + "." + p.name, 0);
        continue;
      }
      try {
        Apply(*c, info, p.name, p.value, label + "." + p.name, 0);
      } catch (const EReadError& e) {
        // One refusal covers the whole stored entry. If the third item of a collection fails, the
        // first two stay, the third keeps what it had been given and the later ones are not read;
        // the next entry of the component is still applied.
        lenient_->EntryRefused(*c, p.name, e.what());
      }
    }
  }
  // Returns null for a component that is no windowed control, which ReleaseAlign takes as nothing
  // to do.
  static TWinControl* HoldAlign(TComponent* c) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (w) w->DisableAlign();
    return w;
  }
  static void ReleaseAlign(TWinControl* w, const std::string& label) {
    // The held-back alignment may run here, so its errors are given the component's label like
    // those of a setter.
    if (w) Guarded(label, [&] { w->EnableAlign(); });
  }

  // Consumes path one name at a time while where keeps the full path for messages. For
  // "Font.Height" it finds Font, fetches the nested object and calls itself on that object with
  // "Height".
  void Apply(TPersistent& obj, const TClassInfo& cls, std::string_view path, const dfm::Value& v,
             const std::string& where, int nesting) {
    // Without a dot this is npos, and substr(0, npos) is then the whole name.
    const std::size_t dot = path.find('.');
    const TPropInfo* p = cls.FindProperty(path.substr(0, dot));
    if (p && p->kind == TPropKind::Reserved) return;  // with whatever it holds (Glyph.Data)
    // Has to stand before the next test, which would refuse "Items.Strings" because a Strings
    // property is not Nested.
    if (p && p->kind == TPropKind::Strings && dot != std::string_view::npos &&
        SameText(path.substr(dot + 1), "Strings"))
      return ReadStrings(obj, *p, v, where);
    if (!p || (dot != std::string_view::npos && p->kind != TPropKind::Nested)) Fail(where, "unknown property");
    if (dot != std::string_view::npos) {
      if (nesting >= kMaxNesting) Fail(where, "unknown property");
      TPersistent* sub = nullptr;
      Guarded(where, [&] { sub = p->getNested(obj); });
      const TClassInfo* subInfo = FindClassInfo(p->nestedClass);
      if (!sub || !subInfo) Fail(where, "unknown property");
      Apply(*sub, *subInfo, path.substr(dot + 1), v, where, nesting + 1);
      return;
    }
    switch (p->kind) {
      case TPropKind::Integer:
        if (!v.isInteger()) WrongKind(where, *p, v);
        SetOrdinal(obj, *p, v.integer, where);
        return;
      case TPropKind::Boolean:
        if (v.type != dfm::ValueType::True && v.type != dfm::ValueType::False) WrongKind(where, *p, v);
        SetOrdinal(obj, *p, v.type == dfm::ValueType::True ? 1 : 0, where);
        return;
      // The position in idents is the ordinal: with idents alNone, alTop, alBottom, the text
      // alBottom gives 2. A stored integer is taken as well, subject to the property's range.
      case TPropKind::Enumeration:
        if (v.type == dfm::ValueType::Ident) {
          for (std::size_t i = 0; i < p->idents.size(); ++i)
            if (SameText(p->idents[i], v.text)) return SetOrdinal(obj, *p, static_cast<std::int64_t>(i), where);
          Fail(where, "unknown identifier " + base::quoted(v.text));
        }
        if (!v.isInteger()) WrongKind(where, *p, v);
        SetOrdinal(obj, *p, v.integer, where);
        return;
      case TPropKind::Set: {
        if (v.type != dfm::ValueType::Set) WrongKind(where, *p, v);
        // Each member sets the bit of its position in idents, so members 0 and 2 give 1 + 4 = 5. A
        // repeated member changes nothing and an empty set gives 0. Positions from 63 up are
        // refused, which keeps the sign bit clear.
        std::int64_t bits = 0;
        for (const std::string& m : v.set) {
          std::size_t i = 0;
          while (i < p->idents.size() && !SameText(p->idents[i], m)) ++i;
          if (i == p->idents.size() || i >= 63) Fail(where, "unknown set member " + base::quoted(m));
          bits |= std::int64_t{1} << i;
        }
        SetOrdinal(obj, *p, bits, where);
        return;
      }
      case TPropKind::Color:
        if (v.type == dfm::ValueType::Ident) {
          auto c = IdentToColor(v.text);
          if (!c) Fail(where, "unknown colour " + base::quoted(v.text));
          return SetOrdinal(obj, *p, *c, where);
        }
        if (!v.isInteger()) WrongKind(where, *p, v);
        SetOrdinal(obj, *p, v.integer, where);
        return;
      case TPropKind::Cursor:
        if (v.type == dfm::ValueType::Ident) {
          auto c = IdentToCursor(v.text);
          if (!c) Fail(where, "unknown cursor " + base::quoted(v.text));
          return SetOrdinal(obj, *p, *c, where);
        }
        if (!v.isInteger()) WrongKind(where, *p, v);
        SetOrdinal(obj, *p, v.integer, where);
        return;
      case TPropKind::String:
        if (!v.isString()) WrongKind(where, *p, v);
        Guarded(where, [&] { p->setStr(obj, v.utf8()); });
        return;
      case TPropKind::Binary:
        if (v.type != dfm::ValueType::Binary) WrongKind(where, *p, v);
        Guarded(where, [&] { p->setBin(obj, v.bytes); });
        return;
      case TPropKind::Float: {
        using T = dfm::ValueType;
        // A whole number is accepted where a real is expected. Currency is held as an integer
        // count of ten-thousandths, so 125000 becomes 12.5.
        long double real = 0;
        if (v.isInteger())
          real = static_cast<long double>(v.integer);
        else if (v.type == T::Extended)
          real = ExtendedValue(v);
        else if (v.type == T::Double || v.type == T::Single || v.type == T::Date)
          real = v.real;
        else if (v.type == T::Currency)
          real = static_cast<long double>(v.integer) / 10000;
        else
          WrongKind(where, *p, v);
        Guarded(where, [&] { p->setReal(obj, real); });
        return;
      }
      case TPropKind::Integers: {
        if (v.type != dfm::ValueType::List) WrongKind(where, *p, v);
        // Gathered and checked in full before the setter is called, so a bad element leaves the
        // property as it was.
        std::vector<std::int64_t> ints;
        for (const dfm::Value& i : v.list) {
          if (!i.isInteger()) Fail(where, "expected an integer, found " + Found(i));
          ints.push_back(i.integer);
        }
        Guarded(where, [&] { p->setInts(obj, ints); });
        return;
      }
      case TPropKind::Event: {
        // Comes before the checks below, so a method the root does not have is neither an error
        // nor counted.
        if (lenient_) return;  // bound to nothing
        if (v.type == dfm::ValueType::Nil) {
          Guarded(where, [&] { p->setEvent(obj, nullptr, root_); });
          return;
        }
        if (v.type != dfm::ValueType::Ident) WrongKind(where, *p, v);
        // Handlers are looked up in the root's class, whichever component the event belongs to.
        const TMethodInfo* m = rootInfo_->FindMethod(v.text);
        if (!m) Fail(where, std::string(rootInfo_->Name()) + " has no method " + base::quoted(v.text));
        // The handler will be called with the parameters of this event, so a method published for
        // another event type must not be bound even though its name exists.
        if (m->eventType != p->eventType)
          Fail(where, "the method " + base::quoted(m->name) + " does not take this event's parameters");
        Guarded(where, [&] { p->setEvent(obj, m, root_); });
        // Recorded once the binding is made, for the clean-up in Run when the read fails later.
        if (&obj == root_) rootEvents_.push_back(p);
        return;
      }
      case TPropKind::Component:
        if (v.type == dfm::ValueType::Nil) {
          Guarded(where, [&] { p->setComp(obj, nullptr); });
          return;
        }
        if (v.type != dfm::ValueType::Ident) WrongKind(where, *p, v);
        // Only queued here, because the component named may not exist yet. A nil, which needs no
        // lookup, was applied at once above.
        references_.push_back({&obj, p, v.text, where});
        return;
      case TPropKind::Collection:
        return ReadCollection(obj, *p, v, where, nesting);
      case TPropKind::Nested:
      case TPropKind::Strings:
        // Reached by a bare entry such as Font = 5. WrongKind does not return, so control never
        // runs on into the next case.
        WrongKind(where, *p, v);
      case TPropKind::Reserved:
        return;
    }
  }

  // A list of strings replaces the list's lines, announced as one change.
  static void ReadStrings(TPersistent& obj, const TPropInfo& p, const dfm::Value& v, const std::string& where) {
    // The old lines go only once the value is known to be a list. If an element is no string, the
    // lines added before it stay in the list.
    if (v.type != dfm::ValueType::List) WrongKind(where, p, v);
    auto* list = dynamic_cast<TStrings*>(p.getNested(obj));
    if (!list) Fail(where, "unknown property");
    Guarded(where, [&] {
      list->BeginUpdate();
      try {
        list->Clear();
        for (const dfm::Value& s : v.list) {
          if (!s.isString()) Fail(where, "expected a string, found " + Found(s));
          list->Add(s.utf8());
        }
      } catch (...) {
        // Balances BeginUpdate on the failure path, so that the list is not left in the middle of
        // an update.
        list->EndUpdate();
        throw;
      }
      list->EndUpdate();
    });
  }

  // A collection's items replace its own: each made by the collection, then given its entries.
  void ReadCollection(TPersistent& obj, const TPropInfo& p, const dfm::Value& v, const std::string& where,
                      int nesting) {
    if (v.type != dfm::ValueType::Collection) WrongKind(where, p, v);
    // Items can hold collections of their own without any dot in a name, so the limit is tested
    // here as well as in Apply.
    if (nesting >= kMaxNesting) Fail(where, "objects are nested too deeply");
    auto* coll = dynamic_cast<TCollection*>(p.getNested(obj));
    // The item class comes from the collection itself; the description does not name one.
    const TClassInfo* itemInfo = coll ? FindClassInfo(coll->ItemClassName()) : nullptr;
    if (!itemInfo) Fail(where, "unknown property");
    coll->BeginUpdate();
    try {
      Guarded(where, [&] { coll->Clear(); });
      std::size_t index = 0;
      for (const dfm::CollectionItem& item : v.items) {
        // Counts from zero and names the item in messages: the third one reads
        // "Grid1.Columns[2].Width".
        const std::string at = where + "[" + std::to_string(index++) + "]";
        TCollectionItem* made = nullptr;
        Guarded(at, [&] { made = coll->Add(); });
        for (const dfm::Property& prop : item.properties)
          Apply(*made, *itemInfo, prop.name, prop.value, at + "." + prop.name, nesting + 1);
      }
    } catch (...) {
      coll->EndUpdate();
      throw;
    }
    Guarded(where, [&] { coll->EndUpdate(); });
  }

  // The one way to the setter for every ordinal kind, including the bits of a set. Both bounds are
  // inclusive and are tested on the full 64-bit value before the setter sees it.
  static void SetOrdinal(TPersistent& obj, const TPropInfo& p, std::int64_t value, const std::string& where) {
    if (value < p.min || value > p.max) Fail(where, "the value " + std::to_string(value) + " is out of range");
    Guarded(where, [&] { p.setOrd(obj, value); });
  }

  TComponent* root_;
  TLenientRead* lenient_;
  // Set at the start of Run. Fields and event methods are looked up here, never in the class of
  // the component being read.
  const TClassInfo* rootInfo_ = nullptr;
  // May point to components freed since they were read, so go through Alive() before using one.
  std::vector<TComponent*> loaded_;
  std::vector<const TPropInfo*> rootEvents_;
  std::vector<Reference> references_;
};

// The reverse of Reader: it changes nothing in the components and writes only the root and what
// the root owns.
class Writer {
 public:
  explicit Writer(const TComponent* root) : root_(root) {}

  dfm::Object Run() {
    RegisterVclClasses();
    // May be null here. WriteObject then throws through InfoOf before any property of the root is
    // written.
    rootInfo_ = ClassInfoOf(root_);
    dfm::Object out;
    WriteObject(root_, out, 0);
    return out;
  }

 private:
  const TClassInfo& InfoOf(const TComponent* c) const {
    const TClassInfo* info = ClassInfoOf(c);
    if (!info)
      throw EWriteError(base::escaped(Label(c->Name(), c->ClassName())) + ": class '" + std::string(c->ClassName()) +
                        "' is not registered");
    return *info;
  }

  void WriteObject(const TComponent* c, dfm::Object& out, int depth) {
    if (depth > dfm::kMaxDepth) throw EWriteError(base::escaped(Label(c->Name(), c->ClassName())) + ": controls nested too deeply");
    out.className = std::string(c->ClassName());
    out.name = c->Name();
    WriteProperties(*c, InfoOf(c), "", out.properties, 0);
    // Controls in z-order under their parent; components of other owners are theirs to make.
    if (auto* w = dynamic_cast<const TWinControl*>(c)) {
      w->ForEachChild([&](TControl* child) {
        if (child->Owner() != root_) return;
        // The recursion appends to the new element's own children, never to this vector, so the
        // reference from back() stays valid while it is being filled.
        out.children.emplace_back();
        WriteObject(child, out.children.back(), depth + 1);
      });
    }
    // Brings in children that are no controls, such as menu items. A child handed out both here
    // and by ForEachChild would be written twice.
    c->GetChildren([&](TComponent* child) {
      if (child->Owner() != root_) return;
      out.children.emplace_back();
      WriteObject(child, out.children.back(), depth + 1);
    });
    if (c == root_) {
      for (int i = 0; i < root_->ComponentCount(); ++i) {
        const TComponent* owned = root_->Components(i);
        // What is left is the components with no place in the tree. Controls are written under
        // their parents, and a component with a parent component is written by that parent's
        // GetChildren.
        if (dynamic_cast<const TControl*>(owned) || owned->HasParentComponent()) continue;
        out.children.emplace_back();
        WriteObject(owned, out.children.back(), depth + 1);
      }
    }
  }

  // Nested objects add to the same flat list under a longer prefix: Font passes on "Font.", and
  // its height is stored as "Font.Height", the form that Apply takes apart again.
  void WriteProperties(const TPersistent& obj, const TClassInfo& cls, const std::string& prefix,
                       std::vector<dfm::Property>& out, int nesting) {
    // Only a component itself can have properties that follow an action. Nested objects and
    // collection items come with nesting above 0 and skip that test.
    const auto* comp = nesting == 0 ? dynamic_cast<const TComponent*>(&obj) : nullptr;
    for (const TPropInfo* p : cls.Properties()) {
      if (p->inHeader || p->kind == TPropKind::Reserved) continue;
      if (p->stored && !p->stored(obj)) continue;
      if (comp && comp->PropertyFollowsAction(p->name)) continue;
      std::string name = prefix + p->name;
      if (p->IsOrdinal()) {
        const std::int64_t v = p->getOrd(obj);
        // A property without a declared default is written even when it is zero. One left out is
        // not touched on reading, so the declared default has to be the value a new object starts
        // with.
        if (p->ordDefault.has && v == p->ordDefault.value) continue;
        out.push_back({std::move(name), OrdinalValue(*p, v)});
        continue;
      }
      switch (p->kind) {
        case TPropKind::String: {
          std::string s = p->getStr(obj);
          if (s != p->strDefault) out.push_back({std::move(name), dfm::Value::Str(std::move(s))});
          break;
        }
        case TPropKind::Binary:
          // Has no default to compare with, so only the stored test above can keep it out.
          out.push_back({std::move(name), dfm::Value::Bin(p->getBin(obj))});
          break;
        case TPropKind::Float: {
          const long double v = p->getReal(obj);
          if (p->realDefault && v == *p->realDefault) break;
          out.push_back({std::move(name), ExtendedOf(v)});
          break;
        }
        case TPropKind::Integers: {
          dfm::Value v;
          v.type = dfm::ValueType::List;
          for (std::int64_t i : p->getInts(obj)) v.list.push_back(dfm::Value::Int(i));
          out.push_back({std::move(name), std::move(v)});
          break;
        }
        case TPropKind::Strings: {
          // The getter takes a non-const object; the list is only read here.
          const auto* list = dynamic_cast<const TStrings*>(p->getNested(const_cast<TPersistent&>(obj)));
          if (!list || list->Count() == 0) break;
          dfm::Value v;
          v.type = dfm::ValueType::List;
          for (int i = 0; i < list->Count(); ++i) v.list.push_back(dfm::Value::Str(list->Get(i)));
          // Adds the suffix by which Apply recognises a list of strings; under the bare name the
          // entry would be refused on reading.
          out.push_back({name + ".Strings", std::move(v)});
          break;
        }
        case TPropKind::Collection:
          WriteCollection(obj, *p, std::move(name), out, nesting);
          break;
        case TPropKind::Nested: {
          if (nesting >= kMaxNesting) throw EWriteError(name + ": objects nested too deeply");
          // Reading the nested object through its getter does not change what is written.
          TPersistent* sub = p->getNested(const_cast<TPersistent&>(obj));
          const TClassInfo* subInfo = FindClassInfo(p->nestedClass);
          if (!sub) break;
          if (!subInfo) throw EWriteError(name + ": class " + base::quoted(p->nestedClass) + " is not registered");
          WriteProperties(*sub, *subInfo, name + ".", out, nesting + 1);
          break;
        }
        case TPropKind::Component: {
          // A component the description itself names, or one of another form or data module
          // the application holds, written "Form2.Images1" as the reader finds it.
          const TComponent* c = p->getComp(obj);
          // A component without a name cannot be referred to, so the entry is left out without an
          // error.
          if (!c || c->Name().empty()) break;
          if (c == root_ || c->Owner() == root_) {
            out.push_back({std::move(name), dfm::Value::Identifier(c->Name())});
          } else if (const TComponent* other = c->Owner(); other && Application && other->Owner() == Application &&
                                                            !other->Name().empty()) {
            out.push_back({std::move(name), dfm::Value::Identifier(other->Name() + "." + c->Name())});
          }
          break;
        }
        case TPropKind::Event: {
          const TEventState e = p->getEvent(obj);
          if (!e.assigned) break;
          std::string method(e.methodName);
          // The binding may carry its method's name; when it does not, the name is looked up among
          // the root's published methods.
          if (method.empty() && rootInfo_)
            if (const TMethodInfo* m = rootInfo_->FindMethod(e, root_)) method = m->name;
          // A binding to anything but a published method of the root has no name to write.
          if (!method.empty()) out.push_back({std::move(name), dfm::Value::Identifier(std::move(method))});
          break;
        }
        // The ordinal kinds were handled before the switch and Reserved was skipped, so nothing is
        // lost here.
        default:
          break;
      }
    }
  }

  void WriteCollection(const TPersistent& obj, const TPropInfo& p, std::string name, std::vector<dfm::Property>& out,
                       int nesting) {
    const auto* coll = dynamic_cast<const TCollection*>(p.getNested(const_cast<TPersistent&>(obj)));
    // An empty collection leaves no entry, so a later read does not touch the collection that the
    // new object starts with.
    if (!coll || coll->Count() == 0) return;
    if (nesting >= kMaxNesting) throw EWriteError(name + ": objects nested too deeply");
    const TClassInfo* itemInfo = FindClassInfo(coll->ItemClassName());
    if (!itemInfo)
      throw EWriteError(name + ": class '" + std::string(coll->ItemClassName()) + "' is not registered");
    dfm::Value v;
    v.type = dfm::ValueType::Collection;
    for (int i = 0; i < coll->Count(); ++i) {
      v.items.emplace_back();
      // The prefix starts empty again, because each item has its own list of entries.
      WriteProperties(*coll->Items(i), *itemInfo, "", v.items.back().properties, nesting + 1);
    }
    out.push_back({std::move(name), std::move(v)});
  }

  // Prefers a name and falls back to the plain integer, which the reader accepts for enumerations,
  // colours and cursors alike.
  static dfm::Value OrdinalValue(const TPropInfo& p, std::int64_t v) {
    switch (p.kind) {
      case TPropKind::Boolean:
        return dfm::Value::Bool(v != 0);
      case TPropKind::Enumeration:
        if (v >= 0 && v < static_cast<std::int64_t>(p.idents.size()))
          return dfm::Value::Identifier(p.idents[static_cast<std::size_t>(v)]);
        break;
      case TPropKind::Set: {
        std::vector<std::string> members;
        // The same bit positions and the same limit of 63 as in the reader: the value 5 gives the
        // members 0 and 2.
        for (std::size_t i = 0; i < p.idents.size() && i < 63; ++i)
          if (v & (std::int64_t{1} << i)) members.push_back(p.idents[i]);
        return dfm::Value::SetOf(std::move(members));
      }
      case TPropKind::Color: {
        // Keeps the low 32 bits, so the signed and the unsigned form of a colour find the same
        // name: -16777211 and 4278190085 are one value here.
        const auto c = static_cast<TColor>(static_cast<std::uint32_t>(v));
        if (auto id = ColorToIdent(c)) return dfm::Value::Identifier(std::string(*id));
        return dfm::Value::Int(c);
      }
      case TPropKind::Cursor:
        if (auto id = CursorToIdent(static_cast<int>(v))) return dfm::Value::Identifier(std::string(*id));
        break;
      default:
        break;
    }
    return dfm::Value::Int(v);
  }

  const TComponent* root_;
  const TClassInfo* rootInfo_ = nullptr;
};

}  // namespace

// The object behind options.lenient belongs to the caller, who finds the counts and notes in it
// after the read.
void ReadComponent(TComponent* root, const dfm::Object& description, const ReadOptions& options) {
  if (!root) throw EReadError("no component to read into");
  Reader(root, options.lenient).Run(description);
}

// A resource that is not found is an error and does not count as an empty description.
void ReadComponentResource(TComponent* root, std::string_view resName) {
  auto data = FindResource(resName);
  if (!data) throw EReadError(std::string(resName) + ": resource not found");
  ReadComponentFromBytes(root, *data);
}

// Passes no options on, so the defaults apply and the read is strict.
void ReadComponentFromBytes(TComponent* root, std::span<const std::uint8_t> bytes) {
  ReadComponent(root, dfm::readDescription(bytes));
}

dfm::Object WriteComponent(const TComponent* root) {
  if (!root) throw EWriteError("no component to write");
  return Writer(root).Run();
}

// Both stored forms are made from the same description tree, so they differ in encoding and not in
// what is written.
std::vector<std::uint8_t> WriteComponentBinary(const TComponent* root) { return dfm::writeBinary(WriteComponent(root)); }

std::string WriteComponentText(const TComponent* root) { return dfm::writeText(WriteComponent(root)); }

void ReadComponentFromFile(TComponent* root, const std::string& path) {
  std::string file;
  try {
    // The size limit is applied while reading the file, before anything is parsed.
    file = base::readFile(path, base::kMaxDescriptionBytes);
  } catch (const std::runtime_error& e) {
    // Turned into the error type of the other read functions, so a caller handles an unreadable
    // file like a bad description.
    throw EReadError(e.what());
  }
  // The span only points into file, which stays alive until the read has returned.
  ReadComponentFromBytes(root, std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
}

}  // namespace vcl
