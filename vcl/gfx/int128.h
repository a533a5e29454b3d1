#pragma once
// A signed 128-bit integer for intermediate products that overflow 64 bits: the compiler's own
// where it has one, else a small exact one (32-bit targets such as i686 Windows).
#include <cstdint>

namespace gfx {

#ifdef __SIZEOF_INT128__
__extension__ using Int128 = __int128;
#else
class Int128 {
 public:
  constexpr Int128(long long v = 0)  // NOLINT: converts like the built-in type
      : neg_(v < 0), hi_(0), lo_(v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v)) {}
  // The low 64 bits, as the built-in conversion gives them.
  explicit constexpr operator long long() const {
    const unsigned long long m = neg_ ? 0ull - lo_ : lo_;
    return static_cast<long long>(m);
  }

  friend Int128 operator+(const Int128& a, const Int128& b) {
    if (a.neg_ == b.neg_) return make(a.neg_, add(a.mag(), b.mag()));
    // Different signs: the larger magnitude keeps its sign.
    if (less(a.mag(), b.mag())) return make(b.neg_, sub(b.mag(), a.mag()));
    return make(a.neg_, sub(a.mag(), b.mag()));
  }
  friend Int128 operator-(const Int128& a, const Int128& b) { return a + b.negated(); }
  friend Int128 operator*(const Int128& a, const Int128& b) { return make(a.neg_ != b.neg_, mul(a.mag(), b.mag())); }
  friend Int128 operator/(const Int128& a, const Int128& b) {
    U q, r;
    divmod(a.mag(), b.mag(), q, r);
    return make(a.neg_ != b.neg_, q);  // truncates towards zero
  }
  friend Int128 operator%(const Int128& a, const Int128& b) {
    U q, r;
    divmod(a.mag(), b.mag(), q, r);
    return make(a.neg_, r);  // the sign of the dividend
  }

 private:
  struct U {
    unsigned long long hi = 0, lo = 0;
  };
  U mag() const { return U{hi_, lo_}; }
  Int128 negated() const {
    Int128 r = *this;
    if (r.hi_ || r.lo_) r.neg_ = !r.neg_;
    return r;
  }
  static Int128 make(bool neg, U m) {
    Int128 r;
    r.hi_ = m.hi;
    r.lo_ = m.lo;
    r.neg_ = neg && (m.hi || m.lo);
    return r;
  }
  static bool less(U a, U b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
  static U add(U a, U b) {
    U r{a.hi + b.hi, a.lo + b.lo};
    if (r.lo < a.lo) ++r.hi;
    return r;
  }
  static U sub(U a, U b) {  // a >= b
    U r{a.hi - b.hi, a.lo - b.lo};
    if (a.lo < b.lo) --r.hi;
    return r;
  }
  static U mul64(unsigned long long a, unsigned long long b) {
    const unsigned long long a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const unsigned long long p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const unsigned long long mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return U{p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
  }
  static U mul(U a, U b) {  // modulo 2^128
    U r = mul64(a.lo, b.lo);
    r.hi += a.hi * b.lo + a.lo * b.hi;
    return r;
  }
  static void divmod(U a, U b, U& q, U& r) {
    q = U{};
    r = U{};
    if (!b.hi && !b.lo) return;  // the built-in type would trap; callers never divide by zero
    for (int i = 127; i >= 0; --i) {
      r = U{(r.hi << 1) | (r.lo >> 63), (r.lo << 1) | ((i >= 64 ? a.hi >> (i - 64) : a.lo >> i) & 1)};
      if (!less(r, b)) {
        r = sub(r, b);
        if (i >= 64)
          q.hi |= 1ull << (i - 64);
        else
          q.lo |= 1ull << i;
      }
    }
  }

  bool neg_ = false;
  unsigned long long hi_ = 0, lo_ = 0;
};
#endif

}  // namespace gfx
