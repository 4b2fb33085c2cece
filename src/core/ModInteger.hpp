#pragma once
// Unbounded integers that may still be pending. A small computed integer lives in the
// handle itself; a large or pending one in a shared node. A pending integer is computed
// at most once, when first needed, with an explicit work stack (chains of any length).
#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ModInteger {

enum class Op : uint8_t { Add, Sub, Mul, Div, Mod, Eq, Ne, Lt, Le, Gt, Ge, Not, Thunk };

class Node;
// The part of a node the handle reads inline.
struct NodeHead {
  uint32_t refs = 1;
  bool done = false;
};

class Integer {
 public:
  // A pending computation over its text; it may raise ModFatal::Fatal.
  using Compute = mpz_class (*)(const std::string& text);

  Integer() noexcept : bits_(tagSmall(0)) {}
  static Integer of(int64_t v) {
    if (v >= kSmallMin && v <= kSmallMax) {
      Integer i;
      i.bits_ = tagSmall(v);
      return i;
    }
    return ofWide(v);
  }
  static Integer of(const mpz_class& v);
  static Integer fromDecimal(std::string_view digits);
  static Integer pending(Compute compute, std::string text);
  // Whether the comparison op holds between x and y.
  static constexpr bool holds(Op op, int64_t x, int64_t y) {
    switch (op) {
      case Op::Eq:
        return x == y;
      case Op::Ne:
        return x != y;
      case Op::Lt:
        return x < y;
      case Op::Le:
        return x <= y;
      case Op::Gt:
        return x > y;
      default:
        return x >= y;
    }
  }
  // The result of an operator: computed at once when that cannot fail and costs little,
  // otherwise pending over the operands.
  static Integer binary(Op op, const Integer& a, const Integer& b) {
    if (a.isSmall() && b.isSmall()) {
      const int64_t x = a.smallValue(), y = b.smallValue();
      switch (op) {  // the common cases, without leaving the handle
        case Op::Add:
          return of(x + y);  // 63-bit operands cannot overflow 64 bits
        case Op::Sub:
          return of(x - y);
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
          return of(holds(op, x, y));
        default:
          break;
      }
    }
    return binarySlow(op, a, b);
  }
  static Integer negation(const Integer& a);  // 1 for 0, else 0

  Integer(const Integer& o) noexcept : bits_(o.bits_) {
    if (!isSmall()) retain(node());
  }
  Integer(Integer&& o) noexcept : bits_(o.bits_) { o.bits_ = tagSmall(0); }
  Integer& operator=(const Integer& o) noexcept {
    if (!o.isSmall()) retain(o.node());
    if (!isSmall()) release(node());
    bits_ = o.bits_;
    return *this;
  }
  Integer& operator=(Integer&& o) noexcept {
    if (this != &o) {
      if (!isSmall()) release(node());
      bits_ = o.bits_;
      o.bits_ = tagSmall(0);
    }
    return *this;
  }
  ~Integer() {
    if (!isSmall()) release(node());
  }

  bool computed() const { return isSmall() || nodeDone(node()); }
  // Becomes v, in place.
  void set(int64_t v) {
    if (isSmall() && v >= kSmallMin && v <= kSmallMax) {
      bits_ = tagSmall(v);
      return;
    }
    *this = of(v);
  }
  bool isSmall() const { return (bits_ & 1) != 0; }
  int64_t smallValue() const { return static_cast<int64_t>(bits_) >> 1; }

  // These compute a pending integer first.
  void force() const {
    if (!computed()) forceNode(node());
  }
  int sign() const {
    if (isSmall()) return (smallValue() > 0) - (smallValue() < 0);
    return bigSign();
  }
  bool equals(int64_t v) const {
    if (isSmall()) return smallValue() == v;
    return bigEquals(v);
  }
  bool toInt64(int64_t& out) const;
  std::string toString() const;  // decimal, "-" when negative
  void appendTo(std::string& out) const;

 private:
  friend class Node;
  explicit Integer(Node* n) noexcept : bits_(reinterpret_cast<uintptr_t>(n)) {}
  static Integer binarySlow(Op op, const Integer& a, const Integer& b);
  static Integer ofWide(int64_t v);
  static void retain(Node* n) { ++head(n)->refs; }
  static void release(Node* n) {
    if (--head(n)->refs == 0) destroy(n);
  }
  static bool nodeDone(const Node* n) { return reinterpret_cast<const NodeHead*>(n)->done; }
  static NodeHead* head(Node* n) { return reinterpret_cast<NodeHead*>(n); }
  static void destroy(Node* n);
  static void forceNode(Node* n);
  int bigSign() const;
  bool bigEquals(int64_t v) const;
  static constexpr int64_t kSmallMin = -(int64_t(1) << 62);
  static constexpr int64_t kSmallMax = (int64_t(1) << 62) - 1;
  static constexpr uintptr_t tagSmall(int64_t v) { return (static_cast<uintptr_t>(v) << 1) | 1; }
  Node* node() const { return reinterpret_cast<Node*>(bits_); }
  uintptr_t bits_;
};

}  // namespace ModInteger
