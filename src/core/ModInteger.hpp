#pragma once
// Unbounded integers that may still be pending. An integer that fits 63 bits lives in the
// handle itself (an immediate); a larger or pending one in a shared node. A pending integer
// is computed at most once, when first needed, with an explicit work stack (chains of any
// length).
#include <gmpxx.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/ModFastPaths.hpp"

namespace ModInteger {

// The operators whose result is an integer.
enum class Arith : uint8_t { Add, Sub, Mul, Div, Mod };
// The operators whose result is a truth value, 1 or 0.
enum class Comparison : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

// Whether the comparison holds between x and y.
constexpr bool holds(Comparison op, int64_t x, int64_t y) {
  switch (op) {
    case Comparison::Eq:
      return x == y;
    case Comparison::Ne:
      return x != y;
    case Comparison::Lt:
      return x < y;
    case Comparison::Le:
      return x <= y;
    case Comparison::Gt:
      return x > y;
    case Comparison::Ge:
      return x >= y;
  }
  return false;
}

// An arithmetic operator on words (integers that fit int64_t), into x: false when the result
// is no word, and for a zero divisor, whose failure must wait until the value is needed.
// Division is floored and the remainder takes the divisor's sign.
template <Arith op>
constexpr bool combineWord(int64_t& x, int64_t y) {
  if constexpr (op == Arith::Add) return !__builtin_add_overflow(x, y, &x);
  if constexpr (op == Arith::Sub) return !__builtin_sub_overflow(x, y, &x);
  if constexpr (op == Arith::Mul) return !__builtin_mul_overflow(x, y, &x);
  if constexpr (op == Arith::Div) {
    if (y == 0 || (y == -1 && x == INT64_MIN)) return false;
    const int64_t q = x / y;
    x = (x % y != 0 && ((x < 0) != (y < 0))) ? q - 1 : q;
    return true;
  }
  if constexpr (op == Arith::Mod) {
    if (y == 0) return false;
    if (y == -1) {  // INT64_MIN % -1 has no defined result in C++
      x = 0;
      return true;
    }
    const int64_t r = x % y;
    x = (r != 0 && ((r < 0) != (y < 0))) ? r + y : r;
    return true;
  }
  return false;
}
constexpr bool combineWord(Arith op, int64_t& x, int64_t y) {
  switch (op) {
    case Arith::Add:
      return combineWord<Arith::Add>(x, y);
    case Arith::Sub:
      return combineWord<Arith::Sub>(x, y);
    case Arith::Mul:
      return combineWord<Arith::Mul>(x, y);
    case Arith::Div:
      return combineWord<Arith::Div>(x, y);
    case Arith::Mod:
      return combineWord<Arith::Mod>(x, y);
  }
  return false;
}

// Appends v in decimal, "-" first when negative.
inline void appendWord(std::string& out, int64_t v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;  // 24 characters hold any int64_t
  out.append(buf, end);
}

// The part of a node that the handle reads inline; the handle holds a pointer to it.
struct NodeHead {
  uint32_t refs = 1;
  bool done = false;
};
static_assert(alignof(NodeHead) >= 2, "the low bit of a node's address tags an immediate");

class Integer {
 public:
  // A pending computation over its text; it may raise ModFatal::Fatal.
  using Compute = mpz_class (*)(const std::string& text);

  Integer() noexcept : bits_(tagImmediate(0)) {}
  static Integer of(int64_t v) {
    if (v >= kImmediateMin && v <= kImmediateMax) {
      Integer i;
      i.bits_ = tagImmediate(v);
      return i;
    }
    return ofWide(v);
  }
  static Integer of(const mpz_class& v);
  static Integer fromDecimal(std::string_view digits);
  static Integer pending(Compute compute, std::string text);

  // The result of an operator, pending over its operands.
  static Integer binary(Arith op, const Integer& a, const Integer& b) {
    if constexpr (ModFastPaths::enabled) {
      // Immediate operands: computed in the handle, no node.
      int64_t x = a.immediate();
      if (a.isImmediate() && b.isImmediate() && combineWord(op, x, b.immediate())) return of(x);
      return binaryEarly(op, a, b);
    }
    return pendingBinary(op, a, b);
  }
  static Integer compare(Comparison op, const Integer& a, const Integer& b) {
    if constexpr (ModFastPaths::enabled) {
      // Immediate operands: computed in the handle, no node.
      if (a.isImmediate() && b.isImmediate()) return of(holds(op, a.immediate(), b.immediate()));
      return compareEarly(op, a, b);
    }
    return pendingCompare(op, a, b);
  }
  static Integer negation(const Integer& a);  // 1 for 0, else 0

  Integer(const Integer& o) noexcept : bits_(o.bits_) {
    if (!isImmediate()) retain(head());
  }
  Integer(Integer&& o) noexcept : bits_(o.bits_) { o.bits_ = tagImmediate(0); }
  Integer& operator=(const Integer& o) noexcept {
    if (!o.isImmediate()) retain(o.head());
    if (!isImmediate()) release(head());
    bits_ = o.bits_;
    return *this;
  }
  Integer& operator=(Integer&& o) noexcept {
    std::swap(bits_, o.bits_);  // the old value goes with o; no branch, and moving into itself is safe
    return *this;
  }
  ~Integer() {
    if (!isImmediate()) release(head());
  }

  bool computed() const { return isImmediate() || head()->done; }
  bool isImmediate() const { return (bits_ & 1) != 0; }
  int64_t immediate() const { return static_cast<int64_t>(bits_) >> 1; }

  // These compute a pending integer first.
  void force() const {
    if (!computed()) forceNode(head());
  }
  int sign() const {
    if (isImmediate()) return (immediate() > 0) - (immediate() < 0);
    return bigSign();
  }
  bool equals(int64_t v) const {
    if (isImmediate()) return immediate() == v;
    return bigEquals(v);
  }
  bool toInt64(int64_t& out) const;
  std::string toString() const;  // decimal, "-" when negative
  void appendTo(std::string& out) const;

 private:
  friend class Node;
  explicit Integer(NodeHead* n) noexcept : bits_(reinterpret_cast<uintptr_t>(n)) {}
  // Computed at once when that cannot fail and costs little, otherwise pending.
  static Integer binaryEarly(Arith op, const Integer& a, const Integer& b);
  static Integer compareEarly(Comparison op, const Integer& a, const Integer& b);
  static Integer pendingBinary(Arith op, const Integer& a, const Integer& b);
  static Integer pendingCompare(Comparison op, const Integer& a, const Integer& b);
  static Integer ofWide(int64_t v);
  static void retain(NodeHead* n) { ++n->refs; }
  static void release(NodeHead* n) {
    if (--n->refs == 0) destroy(n);
  }
  static void destroy(NodeHead* n);
  static void forceNode(NodeHead* n);
  int bigSign() const;
  bool bigEquals(int64_t v) const;
  static constexpr int64_t kImmediateMin = -(int64_t(1) << 62);
  static constexpr int64_t kImmediateMax = (int64_t(1) << 62) - 1;
  static constexpr uintptr_t tagImmediate(int64_t v) { return (static_cast<uintptr_t>(v) << 1) | 1; }
  NodeHead* head() const { return reinterpret_cast<NodeHead*>(bits_); }
  uintptr_t bits_;
};

}  // namespace ModInteger
