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

class Integer {
 public:
  // A pending computation over its text; it may raise ModFatal::Fatal.
  using Compute = mpz_class (*)(const std::string& text);

  Integer() noexcept : bits_(tagSmall(0)) {}
  static Integer of(int64_t v);
  static Integer of(const mpz_class& v);
  static Integer fromDecimal(std::string_view digits);
  static Integer pending(Compute compute, std::string text);
  // The result of an operator: computed at once when that cannot fail and costs little,
  // otherwise pending over the operands.
  static Integer binary(Op op, const Integer& a, const Integer& b);
  static Integer negation(const Integer& a);  // 1 for 0, else 0

  Integer(const Integer& o) noexcept;
  Integer(Integer&& o) noexcept : bits_(o.bits_) { o.bits_ = tagSmall(0); }
  Integer& operator=(const Integer& o) noexcept;
  Integer& operator=(Integer&& o) noexcept;
  ~Integer();

  bool computed() const;
  bool isSmall() const { return (bits_ & 1) != 0; }
  int64_t smallValue() const { return static_cast<int64_t>(bits_) >> 1; }

  // These compute a pending integer first.
  void force() const;
  int sign() const;
  bool equals(int64_t v) const;
  int compare(const Integer& o) const;
  bool toInt64(int64_t& out) const;
  mpz_class toMpz() const;
  std::string toString() const;  // decimal, "-" when negative
  void appendTo(std::string& out) const;

  // Same node or same small value (no computation).
  bool sameAs(const Integer& o) const { return bits_ == o.bits_; }

 private:
  friend class Node;
  explicit Integer(Node* n) noexcept : bits_(reinterpret_cast<uintptr_t>(n)) {}
  static constexpr int64_t kSmallMin = -(int64_t(1) << 62);
  static constexpr int64_t kSmallMax = (int64_t(1) << 62) - 1;
  static constexpr uintptr_t tagSmall(int64_t v) { return (static_cast<uintptr_t>(v) << 1) | 1; }
  Node* node() const { return reinterpret_cast<Node*>(bits_); }
  uintptr_t bits_;
};

}  // namespace ModInteger
