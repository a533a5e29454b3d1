#pragma once
// ScopedChange<T>: a flag or counter set for a scope and given back its old value on any
// exit, a return or an exception alike.
#include <utility>

namespace vcl::base {

template <class T>
class ScopedChange {
 public:
  ScopedChange(T& target, T value) : FTarget(target), FOld(std::exchange(target, std::move(value))) {}
  ~ScopedChange() { FTarget = std::move(FOld); }
  ScopedChange(const ScopedChange&) = delete;
  ScopedChange& operator=(const ScopedChange&) = delete;

 private:
  T& FTarget;
  T FOld;
};

}  // namespace vcl::base
