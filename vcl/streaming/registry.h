#pragma once
// Classes by name for the form-description reader and writer: how to create each one, its
// parent class, its published properties in declaration order (inherited ones first), and,
// for form classes, the fields filled by component name and the handler methods that events
// are bound to by name.
//
// Registering a class is one builder chain, usually in the source file of the class:
//
//   void RegisterOutBox() {
//     vcl::RegisterClass<TOutBox, vcl::TPanel>()
//         .Event("OnResize", &TOutBox::OnResize)  // same name: takes the place of TPanel's entry
//         .Event("OnChangePage", &TOutBox::OnChangePage)  // new names are appended
//         .Integer("CurrentPage", &TOutBox::CurrentPage, &TOutBox::SetCurrentPage)
//         .Integer("PaginaLarghezza", &TOutBox::PaginaLarghezza, &TOutBox::SetPaginaLarghezza, 66)
//         .Integer("PaginaAltezza", &TOutBox::PaginaAltezza, &TOutBox::SetPaginaAltezza, 92)
//         .Enum("Disposizione", &TOutBox::Disposizione, &TOutBox::SetDisposizione,
//               {"Verticale", "Orizzontale", "Nessuna"})
//         .Integer("Dimensione_Sx", &TOutBox::Dimensione_Sx, &TOutBox::SetDimensione_Sx);
//   }
//
//   vcl::RegisterClass<TForm1, vcl::TForm>()
//       .Field("OutBox1", &TForm1::OutBox1)
//       .Field("Panel1", &TForm1::Panel1)           // ... one per component field
//       .Method("FormCreate", &TForm1::FormCreate)  // void (TObject*)
//       .Method("OutBox1Resize", &TForm1::OutBox1Resize);  // void (TObject*, int, int)
//
// VCL_MEMBER(Class, member) gives both arguments from the one name, so it is written once:
//
//   vcl::RegisterClass<TForm1, vcl::TForm>()
//       .Field(VCL_MEMBER(TForm1, OutBox1))
//       .Method(VCL_MEMBER(TForm1, FormCreate));
//
// The class must declare its own name with VCL_CLASS(...); the second template argument is
// the nearest registered ancestor. The last argument of an ordinal entry is its stored
// default (left out: none, so the entry is always written). Getters may be member functions
// or callables taking the object; write accessors are the class's Set... methods, so that a
// read from a description has the same effect as a write by code. A class registered again
// starts from an empty list. Registering is not thread-safe; do it before loading.
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <deque>
#include <vector>

#include "vcl/classes.h"

// The name of a member as a string and a pointer to it, for Field(...) and Method(...).
#define VCL_MEMBER(Class, member) #member, &Class::member

namespace vcl {

enum class TPropKind : std::uint8_t {
  Integer,      // a number
  Boolean,      // True / False
  Enumeration,  // an identifier from the entry's table (ordinal = index)
  Set,          // [a, b]: member i of the table is bit i
  String,
  Color,        // an identifier such as clBtnFace when the colour has one, else a number
  Cursor,       // an identifier such as crHSplit when the cursor has one, else a number
  Nested,       // a persistent object whose entries are written as Font.Height
  Event,        // an identifier naming a method of the form
  Binary,       // bytes defined by the object itself, such as Picture.Data
  Component,    // an identifier naming a component of the root (or nil), such as ActiveControl
  Reserved,     // keeps a place in the order; accepts any value, does nothing, never written
  Strings,      // a TStrings, stored as Name.Strings = ( 'a' 'b' ); nothing when empty
  Collection,   // a TCollection, stored as Name = < item ... end >; nothing when empty
  Integers,     // a list of integers defined by the object itself, such as DesignSize = ( 232 316 )
  Float,        // a floating-point number, written as an Extended
};

// An ordinal stored default; default-constructed means "none".
struct TDefault {
  bool has = false;
  std::int64_t value = 0;
  constexpr TDefault() = default;
  template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
  constexpr TDefault(T v) : has(true), value(static_cast<std::int64_t>(v)) {}
};

// What a writer needs to know of an event's current binding.
struct TEventState {
  bool assigned = false;
  std::string_view methodName;                      // given by whoever bound it (the loader does)
  const std::array<unsigned char, 16>* code = nullptr;  // a method binding's identity
  const void* data = nullptr;                       // the bound object
};

class TClassInfo;

// A handler method of a form class.
struct TMethodInfo {
  std::string name;
  std::type_index eventType = typeid(void);  // typeid(TEvent<Args...>) of the matching events
  std::array<unsigned char, 16> code{};      // as TEvent::Code() reports it for this method
  // Stores into *event (a TEvent<Args...>) this method bound to root.
  std::function<void(TComponent* root, void* event)> bind;
  // The address a binding to root reports as TEvent::Data().
  std::function<const void*(const TComponent* root)> object;
};

// Whether a description must supply a form class's field: a required one that it lacks
// fails the read with the field's name; an optional one stays as it was.
enum class TFieldUse { Required, Optional };

// A published field of a form class: a component pointer filled by name.
struct TFieldInfo {
  std::string name;
  std::string_view typeName;  // the field's class, for messages
  TFieldUse use = TFieldUse::Required;
  // Stores c into root's field; false when c is not of the field's class.
  std::function<bool(TComponent* root, TComponent* c)> assign;
};

struct TPropInfo {
  std::string name;
  TPropKind kind = TPropKind::Integer;
  std::vector<std::string> idents;  // Enumeration: by ordinal; Set: member i is bit i
  TDefault ordDefault;              // ordinal kinds
  std::string strDefault;           // String: written only when different (implicitly empty)
  bool inHeader = false;            // Name: written in the object's header line instead
  std::string before;               // a new name: placed before this inherited entry (empty: after them)
  std::int64_t min = INT32_MIN, max = INT32_MAX;  // what the write accessor takes
  std::function<bool(const TPersistent&)> stored;  // empty: always considered

  std::function<std::int64_t(const TPersistent&)> getOrd;
  std::function<void(TPersistent&, std::int64_t)> setOrd;
  std::function<std::string(const TPersistent&)> getStr;
  std::function<void(TPersistent&, const std::string&)> setStr;
  std::function<std::vector<std::uint8_t>(const TPersistent&)> getBin;
  std::function<void(TPersistent&, std::span<const std::uint8_t>)> setBin;
  std::function<TPersistent*(TPersistent&)> getNested;  // Nested, Strings, Collection
  // Float: long double so that an 80-bit value read from a description can be kept and
  // written back to the bit where the platform has 80-bit long doubles.
  std::function<long double(const TPersistent&)> getReal;
  std::function<void(TPersistent&, long double)> setReal;
  std::optional<long double> realDefault;              // Float: not written when equal
  std::function<std::vector<std::int64_t>(const TPersistent&)> getInts;
  std::function<void(TPersistent&, const std::vector<std::int64_t>&)> setInts;
  // Component: the referenced component, and storing one (false when it is not of the
  // entry's class; null stores nil).
  std::function<const TComponent*(const TPersistent&)> getComp;
  std::function<bool(TPersistent&, TComponent*)> setComp;
  std::string_view componentClass;  // the class the entry holds, for messages
  std::string nestedClass;          // the registered class of the nested object
  std::type_index eventType = typeid(void);
  std::function<TEventState(const TPersistent&)> getEvent;
  // Binds the event to method on root, with the method's name; a null method unassigns it.
  std::function<void(TPersistent&, const TMethodInfo* method, TComponent* root)> setEvent;

  bool IsOrdinal() const {
    return kind == TPropKind::Integer || kind == TPropKind::Boolean || kind == TPropKind::Enumeration ||
           kind == TPropKind::Set || kind == TPropKind::Color || kind == TPropKind::Cursor;
  }
};

class TClassInfo {
 public:
  explicit TClassInfo(std::string name) : FName(std::move(name)) {}
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  std::string_view Name() const { return FName; }
  std::string_view ParentName() const { return FParentName; }
  const TClassInfo* Parent() const;  // null for a root class or an unregistered parent
  // Whether this class is className or derives from it (as far as the registry knows).
  bool InheritsFrom(std::string_view className) const;

  bool CanCreate() const { return static_cast<bool>(FCreate); }
  TComponent* Create(TComponent* owner) const { return FCreate(owner); }

  // The full published list: the parent's entries first, an entry of this class with an
  // inherited name in the inherited entry's place, the others after them in declaration order.
  const std::vector<const TPropInfo*>& Properties() const;
  const TPropInfo* FindProperty(std::string_view name) const;  // case-insensitive
  // Fields and methods of this class and its ancestors.
  const TFieldInfo* FindField(std::string_view name) const;
  const TMethodInfo* FindMethod(std::string_view name) const;
  // The published method that an event's binding to root calls, if any.
  const TMethodInfo* FindMethod(const TEventState& e, const TComponent* root) const;

  // This class's own declarations.
  const std::deque<TPropInfo>& OwnProperties() const { return FProps; }
  const std::vector<TFieldInfo>& OwnFields() const { return FFields; }
  const std::vector<TMethodInfo>& OwnMethods() const { return FMethods; }

 private:
  template <class C> friend class TClassBuilder;
  friend TClassInfo& RegisterClassInfo(std::string_view name, std::string_view parent,
                                       std::function<TComponent*(TComponent*)> create);
  void Reset();
  std::string FName;
  std::string FParentName;
  std::function<TComponent*(TComponent*)> FCreate;
  std::deque<TPropInfo> FProps;  // a deque: entries are large and never move once added
  std::vector<TFieldInfo> FFields;
  std::vector<TMethodInfo> FMethods;
  mutable std::vector<const TPropInfo*> FResolved;
  mutable std::uint64_t FResolvedGeneration = 0;
};

// Adds (or starts anew) a class. Used by RegisterClass; call it directly only for classes
// registered without the builder.
TClassInfo& RegisterClassInfo(std::string_view name, std::string_view parent,
                              std::function<TComponent*(TComponent*)> create);
// Tells the registry that a class's lists changed (the builder calls it).
void ClassRegistryChanged();
// Case-insensitive lookup; the toolkit's own classes are always registered.
const TClassInfo* FindClassInfo(std::string_view name);
// Every registered class, in the order they were first registered.
std::vector<const TClassInfo*> RegisteredClasses();
// The class of an object, by its ClassName().
const TClassInfo* ClassInfoOf(const TPersistent* obj);

// Registers the toolkit's classes (TComponent, TControl, TPanel, TForm, ...); runs once.
void RegisterVclClasses();

// Cursor names as descriptions write them ("crHSplit").
std::optional<int> IdentToCursor(std::string_view ident);
std::optional<std::string_view> CursorToIdent(int cursor);

namespace registry_detail {
template <class T> struct MemberArg;
template <class R, class K, class A> struct MemberArg<R (K::*)(A)> { using type = std::remove_cvref_t<A>; using cls = K; };
template <class R, class K, class A> struct MemberArg<R (K::*)(A) noexcept> : MemberArg<R (K::*)(A)> {};
template <class T> using SetterArg = typename MemberArg<T>::type;

template <class A> constexpr std::int64_t MinOf() {
  if constexpr (std::is_enum_v<A>) return 0;
  else if constexpr (std::is_same_v<A, bool>) return 0;
  else if constexpr (sizeof(A) > 4) return INT64_MIN;
  else return static_cast<std::int64_t>(std::numeric_limits<A>::min());
}
template <class A> constexpr std::int64_t MaxOf() {
  if constexpr (std::is_enum_v<A>) return INT32_MAX;
  else if constexpr (std::is_same_v<A, bool>) return 1;
  else if constexpr (sizeof(A) > 4) return INT64_MAX;
  else return static_cast<std::int64_t>(std::numeric_limits<A>::max());
}
template <class M> std::array<unsigned char, 16> CodeOf(M m) {
  static_assert(sizeof(M) <= 16);
  std::array<unsigned char, 16> code{};
  std::memcpy(code.data(), &m, sizeof(m));
  return code;
}
template <class... A> TEventState StateOf(const TEvent<A...>& e) {
  return TEventState{e.Assigned(), e.MethodName(), e.Code(), e.Data()};
}
}  // namespace registry_detail

// Builds the published lists of class C; returned by RegisterClass.
template <class C> class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo* info) : FInfo(info) {}

  template <class G, class S>
  TClassBuilder& Integer(std::string_view name, G get, S set, TDefault def = {}) {
    return Ordinal(name, TPropKind::Integer, get, set, def);
  }
  template <class G, class S>
  TClassBuilder& Boolean(std::string_view name, G get, S set, TDefault def = {}) {
    return Ordinal(name, TPropKind::Boolean, get, set, def);
  }
  template <class G, class S>
  TClassBuilder& Color(std::string_view name, G get, S set, TDefault def = {}) {
    TClassBuilder& b = Ordinal(name, TPropKind::Color, get, set, def);
    Last().min = INT32_MIN;
    Last().max = UINT32_MAX;  // colours are also written unsigned
    return b;
  }
  template <class G, class S>
  TClassBuilder& Cursor(std::string_view name, G get, S set, TDefault def = {}) {
    return Ordinal(name, TPropKind::Cursor, get, set, def);
  }
  template <class G, class S>
  TClassBuilder& Enum(std::string_view name, G get, S set, std::vector<std::string> idents, TDefault def = {}) {
    Ordinal(name, TPropKind::Enumeration, get, set, def);
    Last().max = static_cast<std::int64_t>(idents.size()) - 1;
    Last().idents = std::move(idents);
    return *this;
  }
  template <class G, class S>
  TClassBuilder& Set(std::string_view name, G get, S set, std::vector<std::string> idents, TDefault def = {}) {
    Ordinal(name, TPropKind::Set, get, set, def);
    Last().min = 0;
    Last().idents = std::move(idents);
    return *this;
  }

  // A string; written when it differs from def.
  template <class G, class S>
  TClassBuilder& String(std::string_view name, G get, S set, std::string def = {}) {
    TPropInfo& p = Add(name, TPropKind::String);
    p.strDefault = std::move(def);
    p.getStr = [get](const TPersistent& o) { return std::string(std::invoke(get, Self(o))); };
    p.setStr = [set](TPersistent& o, const std::string& v) { std::invoke(set, Self(o), v); };
    return *this;
  }

  // A floating-point number; written (as an Extended) unless it equals def. A description
  // may give it as an integer or any real type. get returns a double or a long double; set
  // takes either (a long double keeps all of an Extended's bits).
  template <class G, class S>
  TClassBuilder& Float(std::string_view name, G get, S set, std::optional<long double> def = {}) {
    TPropInfo& p = Add(name, TPropKind::Float);
    p.realDefault = def;
    p.getReal = [get](const TPersistent& o) { return static_cast<long double>(std::invoke(get, Self(o))); };
    p.setReal = [set](TPersistent& o, long double v) {
      using A = registry_detail::SetterArg<S>;
      std::invoke(set, Self(o), static_cast<A>(v));
    };
    return *this;
  }

  // A persistent object reached through a getter such as TFont* Font(); its class N must be
  // registered (without a parent if it is no component). Its entries are read and written
  // as Name.Entry.
  template <class K, class N>
  TClassBuilder& Nested(std::string_view name, N* (K::*get)()) {
    static_assert(std::is_base_of_v<K, C> && std::is_base_of_v<TPersistent, N>);
    TPropInfo& p = Add(name, TPropKind::Nested);
    p.nestedClass = std::string(N::StaticClassName);
    p.getNested = [get](TPersistent& o) -> TPersistent* { return (Self(o).*get)(); };
    return *this;
  }

  // A list of strings reached through a getter such as TStrings* Items(); stored as the
  // list value Items.Strings, left out when empty.
  template <class K, class N>
  TClassBuilder& Strings(std::string_view name, N* (K::*get)()) {
    static_assert(std::is_base_of_v<K, C> && std::is_base_of_v<TStrings, N>);
    TPropInfo& p = Add(name, TPropKind::Strings);
    p.getNested = [get](TPersistent& o) -> TPersistent* { return (Self(o).*get)(); };
    return *this;
  }

  // A collection reached through a getter such as TCollection* Panels(); its items are of
  // the collection's item class, which must be registered (with TCollectionItem as its
  // ancestor). Stored as a collection value, left out when empty.
  template <class K, class N>
  TClassBuilder& Collection(std::string_view name, N* (K::*get)()) {
    static_assert(std::is_base_of_v<K, C> && std::is_base_of_v<TCollection, N>);
    TPropInfo& p = Add(name, TPropKind::Collection);
    p.getNested = [get](TPersistent& o) -> TPersistent* { return (Self(o).*get)(); };
    return *this;
  }

  // An event held in a public field: TNotifyEvent OnClick;
  template <class K, class... A>
  TClassBuilder& Event(std::string_view name, TEvent<A...> K::*field) {
    static_assert(std::is_base_of_v<K, C>);
    return EventBy<TEvent<A...>>(
        name, [field](const C& o) -> const TEvent<A...>& { return o.*field; },
        [field](C& o, TEvent<A...> e) { o.*field = std::move(e); });
  }
  // An event behind accessors: get(const C&) returns the event, set(C&, Ev) stores it.
  template <class Ev, class G, class S>
  TClassBuilder& EventBy(std::string_view name, G get, S set) {
    TPropInfo& p = Add(name, TPropKind::Event);
    p.eventType = typeid(Ev);
    p.getEvent = [get](const TPersistent& o) {
      const Ev& e = std::invoke(get, Self(o));
      return registry_detail::StateOf(e);
    };
    p.setEvent = [set](TPersistent& o, const TMethodInfo* m, TComponent* root) {
      Ev e;
      if (m) {
        m->bind(root, &e);
        e.SetMethodName(m->name);
      }
      std::invoke(set, Self(o), std::move(e));
    };
    return *this;
  }

  // Bytes the object defines itself: get(const C&) -> std::vector<std::uint8_t>,
  // set(C&, std::span<const std::uint8_t>). Usually paired with StoredIf.
  template <class G, class S>
  TClassBuilder& Binary(std::string_view name, G get, S set) {
    TPropInfo& p = Add(name, TPropKind::Binary);
    p.getBin = [get](const TPersistent& o) { return std::vector<std::uint8_t>(std::invoke(get, Self(o))); };
    p.setBin = [set](TPersistent& o, std::span<const std::uint8_t> v) { std::invoke(set, Self(o), v); };
    return *this;
  }

  // Integers the object defines itself: get(const C&) -> std::vector<std::int64_t>,
  // set(C&, const std::vector<std::int64_t>&). Usually paired with StoredIf.
  template <class G, class S>
  TClassBuilder& Integers(std::string_view name, G get, S set) {
    TPropInfo& p = Add(name, TPropKind::Integers);
    p.getInts = [get](const TPersistent& o) { return std::vector<std::int64_t>(std::invoke(get, Self(o))); };
    p.setInts = [set](TPersistent& o, const std::vector<std::int64_t>& v) { std::invoke(set, Self(o), v); };
    return *this;
  }

  // A reference to another component, named in descriptions and resolved once the whole
  // description is read: get(const C&) returns a pointer, set is a Set... method taking one.
  template <class G, class S>
  TClassBuilder& Component(std::string_view name, G get, S set) {
    using A = registry_detail::SetterArg<S>;
    using T = std::remove_pointer_t<A>;
    static_assert(std::is_pointer_v<A> && std::is_base_of_v<TComponent, T>);
    TPropInfo& p = Add(name, TPropKind::Component);
    p.componentClass = T::StaticClassName;
    p.getComp = [get](const TPersistent& o) -> const TComponent* { return std::invoke(get, Self(o)); };
    p.setComp = [set](TPersistent& o, TComponent* c) {
      T* t = dynamic_cast<T*>(c);
      if (c && !t) return false;
      (Self(o).*set)(t);
      return true;
    };
    return *this;
  }

  // An entry that keeps its place and accepts any value, for properties that nothing uses.
  TClassBuilder& Reserved(std::string_view name) {
    Add(name, TPropKind::Reserved);
    return *this;
  }

  // Modifiers of the entry declared last.
  // Written only when pred(const C&) holds (checked before the default).
  template <class F> TClassBuilder& StoredIf(F pred) {
    Last().stored = [pred](const TPersistent& o) { return static_cast<bool>(pred(Self(o))); };
    return *this;
  }
  // Read from descriptions but never written.
  TClassBuilder& NotStored() {
    Last().stored = [](const TPersistent&) { return false; };
    return *this;
  }
  // A new entry placed before the inherited entry of that name instead of after all of them,
  // so that a class can add to its parent's list in the order descriptions write it.
  TClassBuilder& Before(std::string_view inherited) {
    Last().before = std::string(inherited);
    return *this;
  }
  // The component name: read like a property, written in the object's header line.
  TClassBuilder& InHeader() {
    Last().inHeader = true;
    return *this;
  }

  // A form class's field: TPanel* Panel1; filled when the component named name is created.
  // A description read into the class must hold a component of that name, unless the field
  // is registered as TFieldUse::Optional.
  template <class K, class T>
  TClassBuilder& Field(std::string_view name, T* K::*field, TFieldUse use = TFieldUse::Required) {
    static_assert(std::is_base_of_v<K, C> && std::is_base_of_v<TComponent, T>);
    TFieldInfo f;
    f.name = std::string(name);
    f.typeName = T::StaticClassName;
    f.use = use;
    f.assign = [field](TComponent* root, TComponent* c) {
      T* t = dynamic_cast<T*>(c);
      C* self = dynamic_cast<C*>(root);
      if (!t || !self) return false;
      self->*field = t;
      return true;
    };
    FInfo->FFields.push_back(std::move(f));
    ClassRegistryChanged();
    return *this;
  }

  // A form class's handler method, bound by name to events of the matching type.
  template <class K, class... A>
  TClassBuilder& Method(std::string_view name, void (K::*m)(A...)) {
    static_assert(std::is_base_of_v<K, C> && std::is_base_of_v<TComponent, C>);
    TMethodInfo mi;
    mi.name = std::string(name);
    mi.eventType = typeid(TEvent<A...>);
    mi.code = registry_detail::CodeOf(m);
    mi.bind = [m](TComponent* root, void* event) {
      *static_cast<TEvent<A...>*>(event) = MakeEvent(static_cast<C*>(root), m);
    };
    mi.object = [](const TComponent* root) -> const void* { return static_cast<const C*>(root); };
    FInfo->FMethods.push_back(std::move(mi));
    ClassRegistryChanged();
    return *this;
  }

  // Runs f(*this): a group of entries that several classes share, added in place.
  template <class F> TClassBuilder& With(F f) {
    f(*this);
    return *this;
  }

  TClassInfo& Info() const { return *FInfo; }

 private:
  static const C& Self(const TPersistent& o) { return static_cast<const C&>(o); }
  static C& Self(TPersistent& o) { return static_cast<C&>(o); }

  TPropInfo& Add(std::string_view name, TPropKind kind) {
    TPropInfo& p = FInfo->FProps.emplace_back();
    p.name = std::string(name);
    p.kind = kind;
    ClassRegistryChanged();
    return p;
  }
  TPropInfo& Last() { return FInfo->FProps.back(); }

  // S is a member function taking one argument (a Set... method); G is any getter.
  template <class G, class S>
  TClassBuilder& Ordinal(std::string_view name, TPropKind kind, G get, S set, TDefault def) {
    using A = registry_detail::SetterArg<S>;
    static_assert(std::is_base_of_v<typename registry_detail::MemberArg<S>::cls, C>,
                  "the write accessor must belong to the class or an ancestor");
    TPropInfo& p = Add(name, kind);
    p.ordDefault = def;
    p.min = registry_detail::MinOf<A>();
    p.max = registry_detail::MaxOf<A>();
    p.getOrd = [get](const TPersistent& o) { return static_cast<std::int64_t>(std::invoke(get, Self(o))); };
    p.setOrd = [set](TPersistent& o, std::int64_t v) { (Self(o).*set)(static_cast<A>(v)); };
    return *this;
  }

  TClassInfo* FInfo;
};

// Starts the registration of class C whose nearest registered ancestor is Parent.
template <class C, class Parent> TClassBuilder<C> RegisterClass() {
  static_assert(std::is_base_of_v<Parent, C>, "Parent must be an ancestor of C");
  static_assert(C::StaticClassName != Parent::StaticClassName, "declare the class's name with VCL_CLASS");
  std::function<TComponent*(TComponent*)> create;
  if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*> &&
                !std::is_abstract_v<C>)
    create = [](TComponent* owner) -> TComponent* { return new C(owner); };
  return TClassBuilder<C>(&RegisterClassInfo(C::StaticClassName, Parent::StaticClassName, std::move(create)));
}

// A class without a registered parent: TComponent itself, or a persistent such as TFont
// that is only ever nested.
template <class C> TClassBuilder<C> RegisterClass() {
  std::function<TComponent*(TComponent*)> create;
  if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*> &&
                !std::is_abstract_v<C>)
    create = [](TComponent* owner) -> TComponent* { return new C(owner); };
  return TClassBuilder<C>(&RegisterClassInfo(C::StaticClassName, {}, std::move(create)));
}

}  // namespace vcl
