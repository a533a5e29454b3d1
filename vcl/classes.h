#pragma once
// The object model: objects, persistent objects, components with owners, and bound events.
//   Exception and its kinds  EConvertError, EOutOfMemory, EComponentError
//   TObject, TPersistent     the root, and objects that can be assigned and stored
//   TEvent                   a bound handler: an object and its method, or a function
//   TLazyString              a string that costs nothing while empty
//   TComponent               a named component that owns and frees others
//   TStrings, TStringList    lists of strings (vcl/classes/strings.cpp)
//   TCollection, TCollectionItem  owned lists of persistent items (vcl/classes/collection.cpp)
#if __cplusplus < 202002L
#error "the outbox toolkit's headers need C++20 or newer: compile with -std=c++20 (or a newer standard)"
#endif
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vcl/base/text.h"

namespace vcl {

// Declares a class's name for the registry and the writers.
#define VCL_CLASS(Name)                                                          \
 public:                                                                          \
  static constexpr std::string_view StaticClassName = #Name;                      \
  std::string_view ClassName() const override { return StaticClassName; }        \
                                                                                  \
 private:

// The toolkit's errors. Their messages quote outside text (names, file names, words from a
// description): control characters in it are escaped here, so no message can drive a terminal.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& what) : std::runtime_error(base::escaped(what, true)) {}
  explicit Exception(const char* what) : Exception(std::string(what)) {}
};
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EOutOfMemory : public Exception {
 public:
  using Exception::Exception;
};
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

class TObject {
 public:
  virtual ~TObject() = default;
  static constexpr std::string_view StaticClassName = "TObject";
  virtual std::string_view ClassName() const { return StaticClassName; }
};

// Frees an object; freeing a null reference does nothing.
inline void Free(TObject* obj) { delete obj; }
template <class T> void FreeAndNil(T*& obj) {
  T* p = obj;
  obj = nullptr;
  delete p;
}

class TPersistent : public TObject {
  VCL_CLASS(TPersistent)
 public:
  // Copies Source into this object; throws EConvertError when the kinds do not match.
  virtual void Assign(const TPersistent* Source);

 protected:
  virtual void AssignTo(TPersistent* Dest) const;
};

// ---- Events -------------------------------------------------------------------------------
// One shared copy of each name given to an event binding.
const std::string* InternName(std::string_view name);

// A bound callable: an object and one of its methods, or any callable. One pointer wide, so
// that controls can carry many unassigned events cheaply; copies share the binding.
template <class... Args> class TEvent {
 public:
  TEvent() = default;
  TEvent(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> &&
                                                std::is_invocable_v<F&, Args...>>>
  TEvent(F f) : impl_(new Callable<F>(std::move(f))) {}
  TEvent(const TEvent& o) : impl_(o.impl_) { if (impl_) ++impl_->refs; }
  TEvent(TEvent&& o) noexcept : impl_(std::exchange(o.impl_, nullptr)) {}
  TEvent& operator=(TEvent o) noexcept { std::swap(impl_, o.impl_); return *this; }
  ~TEvent() { release(); }

  // An object and its method. The method's identity is kept so that writers can name it.
  template <class C, class Base = C> static TEvent Bind(C* obj, void (Base::*m)(Args...)) {
    auto* impl = new Method<C, Base>(obj, m);
    TEvent e;
    e.impl_ = impl;
    return e;
  }

  bool Assigned() const { return impl_ != nullptr; }
  explicit operator bool() const { return Assigned(); }
  void operator()(Args... args) const {
    if (impl_) {
      TEvent keep(*this);  // the handler may reassign the event while it runs
      keep.impl_->call(args...);
    }
  }
  // The bound object, for method bindings (null for other callables).
  const void* Data() const { return impl_ ? impl_->object : nullptr; }
  // The method's raw identity (empty for other callables).
  const std::array<unsigned char, 16>* Code() const { return impl_ && impl_->hasCode ? &impl_->code : nullptr; }
  // A name given by whoever bound it (the form loader gives the handler's name).
  std::string_view MethodName() const {
    return impl_ && impl_->name ? std::string_view(*impl_->name) : std::string_view();
  }
  void SetMethodName(std::string_view name) {
    if (impl_) impl_->name = InternName(name);
  }

  friend bool operator==(const TEvent& a, const TEvent& b) { return a.impl_ == b.impl_; }

 private:
  struct Impl {
    virtual ~Impl() = default;
    virtual void call(Args... args) const = 0;
    int refs = 1;
    const void* object = nullptr;
    bool hasCode = false;
    std::array<unsigned char, 16> code{};
    const std::string* name = nullptr;  // interned: names are few and live for ever
  };
  template <class F> struct Callable final : Impl {
    explicit Callable(F fn) : f(std::move(fn)) {}
    void call(Args... args) const override { f(args...); }
    mutable F f;
  };
  template <class C, class Base> struct Method final : Impl {
    Method(C* o, void (Base::*mm)(Args...)) : obj(o), m(mm) {
      this->object = o;
      static_assert(sizeof(m) <= 16);
      std::memcpy(this->code.data(), &m, sizeof(m));
      this->hasCode = true;
    }
    void call(Args... args) const override { (static_cast<Base*>(obj)->*m)(args...); }
    C* obj;
    void (Base::*m)(Args...);
  };
  void release() {
    if (impl_ && --impl_->refs == 0) delete impl_;
    impl_ = nullptr;
  }
  Impl* impl_ = nullptr;
};

template <class C, class Base, class... Args>
TEvent<Args...> MakeEvent(C* obj, void (Base::*m)(Args...)) {
  return TEvent<Args...>::template Bind<C, Base>(obj, m);
}

using TNotifyEvent = TEvent<TObject*>;

// A string that costs one pointer while empty, for names and captions most objects never get.
class TLazyString {
 public:
  const std::string& get() const { return p_ ? *p_ : Empty(); }
  void set(const std::string& v) {
    if (v.empty())
      p_.reset();
    else if (p_)
      *p_ = v;
    else
      p_ = std::make_unique<std::string>(v);
  }
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }

 private:
  std::unique_ptr<std::string> p_;
};

// ---- Components ---------------------------------------------------------------------------
enum TComponentStateFlag : std::uint8_t {
  csLoading = 1, csReading = 2, csWriting = 4, csDestroying = 8, csDesigning = 16, csFreeNotification = 32,
};
enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  VCL_CLASS(TComponent)
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName.get(); }
  virtual void SetName(const std::string& NewName);
  int Tag() const { return FTag; }
  void SetTag(int v) { FTag = v; }

  int ComponentCount() const;
  TComponent* Components(int Index) const;
  // Case-insensitive, as names are identifiers.
  TComponent* FindComponent(std::string_view AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();

  std::uint8_t ComponentState() const { return FComponentState; }
  bool Loading() const { return FComponentState & csLoading; }
  bool Destroying() const { return FComponentState & csDestroying; }
  void SetLoading(bool on);  // the reader's loading state
  virtual void Loaded();     // called by the reader when the whole description is applied

 protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  void SetDestroying() { FComponentState |= csDestroying; }

 private:
  void Compact() const;
  void IndexName(TComponent* c) const;
  void UnindexName(const TComponent* c) const;
  TComponent* FOwner = nullptr;
  TLazyString FName;
  int FTag = 0;
  // Owned components in creation order. A freed component leaves a null slot that is
  // squeezed out later, so that freeing many components costs no quadratic time.
  mutable std::vector<TComponent*> FComponents;
  mutable int FHoles = 0;
  // Lower-case names of the owned components -> the first of them with that name. Built by a
  // lookup among many components, kept up to date as components come and are named, dropped
  // (and built again by the next lookup) when one that it finds goes or is renamed.
  mutable std::unique_ptr<std::unordered_map<std::string, TComponent*>> FNameIndex;
  int FOwnerIndex = -1;
  std::uint8_t FComponentState = 0;
};

// Horizontal placement of text in its box.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// ---- String lists -------------------------------------------------------------------------
// The line break Text() joins lines with.
#ifdef _WIN32
inline constexpr std::string_view sLineBreak = "\r\n";
#else
inline constexpr std::string_view sLineBreak = "\n";
#endif

// An ordered list of strings. Descendants supply the storage (Get, Count, Put, Insert,
// Delete, Clear); the rest is built on those. Changes between BeginUpdate and EndUpdate are
// announced once, when the last EndUpdate comes.
class TStrings : public TPersistent {
  VCL_CLASS(TStrings)
 public:
  virtual int Count() const = 0;
  virtual const std::string& Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S) = 0;
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  const std::string& Strings(int Index) const { return Get(Index); }
  const std::string& operator[](int Index) const { return Get(Index); }
  virtual int Add(const std::string& S);
  void Append(const std::string& S) { Add(S); }
  void AddStrings(const TStrings& Source);
  virtual void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  virtual int IndexOf(std::string_view S) const;  // case-insensitive; -1 when absent
  bool Equals(const TStrings& Other) const;
  // The lines joined, each followed by sLineBreak; SetText splits at CR, LF and CR LF.
  std::string Text() const;
  void SetText(std::string_view Value);
  // A copy of the lines.
  std::vector<std::string> ToVector() const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  void Assign(const TPersistent* Source) override;

 protected:
  // Called when the list changed (and no update is open); SetUpdateState around updates.
  virtual void Changed() {}
  virtual void SetUpdateState(bool /*Updating*/) {}
  void CheckIndex(int Index, int Limit) const;

 private:
  int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};
class EStringListError : public EListError {
 public:
  using EListError::EListError;
};

// Strings held in a vector. Sorted keeps them in order (case-insensitive unless
// CaseSensitive), Add then inserts at the sorted place and Duplicates says what an equal
// string does; Insert and Put are refused while sorted.
class TStringList : public TStrings {
  VCL_CLASS(TStringList)
 public:
  int Count() const override { return static_cast<int>(FList.size()); }
  const std::string& Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  int Add(const std::string& S) override;
  void Exchange(int Index1, int Index2) override;
  int IndexOf(std::string_view S) const override;
  // Binary search of a sorted list: true and the index when found, else the insertion place.
  bool Find(std::string_view S, int& Index) const;
  void Sort();

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

  TNotifyEvent OnChange;    // after a change (once per outermost update)
  TNotifyEvent OnChanging;  // before a change

 protected:
  void Changed() override;
  void SetUpdateState(bool Updating) override;
  int Compare(std::string_view A, std::string_view B) const;

 private:
  void Changing();
  std::vector<std::string> FList;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = dupIgnore;
};

// ---- Collections ----------------------------------------------------------------------------
class TCollection;

// An item of a collection; it joins its collection when made and leaves it when freed.
class TCollectionItem : public TPersistent {
  VCL_CLASS(TCollectionItem)
 public:
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;

  TCollection* Collection() const { return FCollection; }
  void SetCollection(TCollection* Value);
  int Index() const;
  void SetIndex(int Value);
  int ID() const { return FID; }
  virtual std::string DisplayName() const;

 protected:
  // Tells the collection that this item (or, with AllItems, every item) changed.
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

// A list of items of one class, which it owns. The item class is given by a factory, so that
// code and form descriptions make items alike (Add). Update(item) reports a change of one
// item, Update(nullptr) of the whole list (added, removed, moved items), once per outermost
// BeginUpdate/EndUpdate; OnUpdate lets the owner react.
class TCollection : public TPersistent {
  VCL_CLASS(TCollection)
 public:
  using ItemFactory = std::function<TCollectionItem*(TCollection*)>;
  TCollection(TPersistent* AOwner, std::string_view ItemClassName, ItemFactory Factory);
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  TPersistent* Owner() const { return FOwner; }
  std::string_view ItemClassName() const { return FItemClassName; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TCollectionItem* Items(int Index) const;
  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  TCollectionItem* FindItemID(int ID) const;
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // Items of the same class, copied one by one through their Assign.
  void Assign(const TPersistent* Source) override;

  std::function<void(TCollectionItem*)> OnUpdate;

 protected:
  virtual void Update(TCollectionItem* Item);

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void MoveItem(TCollectionItem* Item, int NewIndex);
  void Changed(TCollectionItem* Item);
  TPersistent* FOwner;
  std::string FItemClassName;
  ItemFactory FFactory;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
  bool FPendingAll = false;
};

// A collection of items of class Item (a TCollectionItem taking the collection in its
// constructor), with typed access.
template <class Item> class TCollectionOf : public TCollection {
 public:
  explicit TCollectionOf(TPersistent* AOwner)
      : TCollection(AOwner, Item::StaticClassName, [](TCollection* c) -> TCollectionItem* { return new Item(c); }) {}
  Item* Add() { return static_cast<Item*>(TCollection::Add()); }
  Item* Insert(int Index) { return static_cast<Item*>(TCollection::Insert(Index)); }
  Item* Items(int Index) const { return static_cast<Item*>(TCollection::Items(Index)); }
};

// Case-insensitive comparison of identifiers.
inline bool SameText(std::string_view a, std::string_view b) { return base::sameText(a, b); }
// A letter or underscore, then letters, digits and underscores (ASCII only).
inline bool IsValidIdent(std::string_view s) { return base::isAsciiIdentifier(s); }

}  // namespace vcl
