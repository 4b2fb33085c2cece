#include "core/ModInteger.hpp"

#include <charconv>
#include <memory>
#include <utility>
#include <vector>

#include "core/ModFatal.hpp"

namespace ModInteger {

// Computed big integers and pending computations. Reference counts are not atomic:
// one run lives on one thread.
class Node : public NodeHead {
 public:
  // What a pending node computes.
  enum class Kind : uint8_t { Binary, Compare, Not, Thunk };
  Kind kind = Kind::Thunk;
  Arith arith = Arith::Add;                // Binary
  Comparison comparison = Comparison::Eq;  // Compare
  mpz_class value;                         // once done
  Integer a, b;                            // operands while pending
  Integer::Compute compute = nullptr;      // Thunk
  std::string text;

  static Node* make() { return std::make_unique<Node>().release(); }  // owned through refs
  static Node* of(const Integer& i) { return static_cast<Node*>(i.head()); }
  static void release(Node* n);
  static void force(Node* root);
  static void finish(Node* n);
};

namespace {
// Work stack with room on the machine stack for the usual short chains.
class NodeStack {
 public:
  void push(Node* n) {
    if (size_ < kInline) {
      inline_[size_++] = n;
    } else {
      more_.push_back(n);
      ++size_;
    }
  }
  // size_ counts both parts: with 17 entries the top is the only one in more_.
  Node* top() const { return size_ <= kInline ? inline_[size_ - 1] : more_.back(); }
  void pop() {
    if (size_ > kInline) more_.pop_back();
    --size_;
  }
  bool empty() const { return size_ == 0; }

 private:
  static constexpr size_t kInline = 16;
  size_t size_ = 0;
  Node* inline_[kInline];
  std::vector<Node*> more_;
};

// Up to this many limbs an operation on computed integers is cheap enough to do at once.
constexpr size_t kEagerLimbs = 64;

size_t limbs(const Integer& x, const mpz_class& value) {
  return x.isImmediate() ? 1 : mpz_size(value.get_mpz_t());
}

mpz_class apply(Arith op, const mpz_class& x, const mpz_class& y) {
  mpz_class r;
  switch (op) {
    case Arith::Add:
      mpz_add(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Arith::Sub:
      mpz_sub(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Arith::Mul:
      mpz_mul(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Arith::Div:
      if (sgn(y) == 0) ModFatal::raise("divide by zero");
      mpz_fdiv_q(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Arith::Mod:
      if (sgn(y) == 0) ModFatal::raise("divide by zero");
      mpz_fdiv_r(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
  }
  return r;
}

bool apply(Comparison op, const mpz_class& x, const mpz_class& y) { return holds(op, cmp(x, y), 0); }

const mpz_class& valueOf(const Integer& x, mpz_class& tmp) {
  if (x.isImmediate()) {
    tmp = static_cast<long>(x.immediate());
    return tmp;
  }
  return Node::of(x)->value;
}
}  // namespace

void Node::release(Node* n) {
  if (--n->refs != 0) return;
  // Dropping a long pending chain must not recurse.
  NodeStack doomed;
  doomed.push(n);
  while (!doomed.empty()) {
    std::unique_ptr<Node> d(doomed.top());
    doomed.pop();
    for (Integer* operand : {&d->a, &d->b}) {
      if (!operand->isImmediate()) {
        Node* child = Node::of(*operand);
        operand->bits_ = Integer::tagImmediate(0);
        if (--child->refs == 0) doomed.push(child);
      }
    }
  }
}

void Node::finish(Node* n) {
  mpz_class ta, tb;
  switch (n->kind) {
    case Kind::Thunk:
      n->value = n->compute(n->text);
      std::string().swap(n->text);
      break;
    case Kind::Not:
      n->value = valueOf(n->a, ta) == 0 ? 1 : 0;
      break;
    case Kind::Compare:
      n->value = apply(n->comparison, valueOf(n->a, ta), valueOf(n->b, tb)) ? 1 : 0;
      break;
    case Kind::Binary:
      n->value = apply(n->arith, valueOf(n->a, ta), valueOf(n->b, tb));
      break;
  }
  n->done = true;
  n->a = Integer();
  n->b = Integer();
}

// A node stays on the stack while its uncomputed operands are pushed above it, and is finished
// once both are done. For (p + q) * r with p + q pending, the sum is finished first, then the
// product.
void Node::force(Node* root) {
  NodeStack work;
  work.push(root);
  while (!work.empty()) {
    Node* n = work.top();
    if (n->done) {
      work.pop();
      continue;
    }
    // The left operand is computed first, then the right one.
    if (!n->a.computed()) {
      work.push(Node::of(n->a));
      continue;
    }
    if (!n->b.computed()) {
      work.push(Node::of(n->b));
      continue;
    }
    finish(n);
    work.pop();
  }
}

// ---- handles ----

void Integer::destroy(NodeHead* n) {
  ++n->refs;  // Node::release counts down again
  Node::release(static_cast<Node*>(n));
}
void Integer::forceNode(NodeHead* n) { Node::force(static_cast<Node*>(n)); }

Integer Integer::ofWide(int64_t v) { return of(mpz_class(static_cast<long>(v))); }

Integer Integer::of(const mpz_class& v) {
  if (mpz_fits_slong_p(v.get_mpz_t())) {
    const long s = mpz_get_si(v.get_mpz_t());
    if (s >= kImmediateMin && s <= kImmediateMax) return of(static_cast<int64_t>(s));
  }
  Node* n = Node::make();
  n->done = true;
  n->value = v;
  return Integer(n);
}

Integer Integer::fromDecimal(std::string_view digits) {
  // Stops before the last digit, so "000" becomes "0".
  size_t i = 0;
  while (i + 1 < digits.size() && digits[i] == '0') ++i;  // leading zeros
  digits.remove_prefix(i);
  // Eighteen digits stay below 10^18 and fit an int64_t; nineteen might not. Empty input leaves v
  // at 0.
  if (digits.size() <= 18) {
    int64_t v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return of(v);
  }
  return of(mpz_class(std::string(digits), 10));
}

Integer Integer::pending(Compute compute, std::string text) {
  Node* n = Node::make();
  n->kind = Node::Kind::Thunk;
  n->compute = compute;
  n->text = std::move(text);
  return Integer(n);
}

namespace {
Node* pendingOver(Node::Kind kind, const Integer& a, const Integer& b = Integer()) {
  Node* n = Node::make();
  n->kind = kind;
  n->a = a;
  n->b = b;
  return n;
}
}  // namespace

Integer Integer::pendingBinary(Arith op, const Integer& a, const Integer& b) {
  Node* n = pendingOver(Node::Kind::Binary, a, b);
  n->arith = op;
  return Integer(n);
}

Integer Integer::pendingCompare(Comparison op, const Integer& a, const Integer& b) {
  Node* n = pendingOver(Node::Kind::Compare, a, b);
  n->comparison = op;
  return Integer(n);
}

Integer Integer::binaryEarly(Arith op, const Integer& a, const Integer& b) {
  if (!a.computed() || !b.computed()) return pendingBinary(op, a, b);
  mpz_class ta, tb;
  const mpz_class& x = valueOf(a, ta);
  const mpz_class& y = valueOf(b, tb);
  const size_t la = limbs(a, x), lb = limbs(b, y);
  bool cheap = false;
  switch (op) {
    case Arith::Add:
    case Arith::Sub:
      cheap = la <= kEagerLimbs && lb <= kEagerLimbs;
      break;
    case Arith::Mul:
      cheap = la + lb <= kEagerLimbs;
      break;
    case Arith::Div:
    case Arith::Mod:
      cheap = sgn(y) != 0 && la <= kEagerLimbs;  // a zero divisor fails only if ever needed
      break;
  }
  if (!cheap) return pendingBinary(op, a, b);
  return of(apply(op, x, y));
}

Integer Integer::compareEarly(Comparison op, const Integer& a, const Integer& b) {
  if (!a.computed() || !b.computed()) return pendingCompare(op, a, b);
  mpz_class ta, tb;
  return of(apply(op, valueOf(a, ta), valueOf(b, tb)) ? 1 : 0);
}

Integer Integer::negation(const Integer& a) {
  if constexpr (ModFastPaths::enabled) {
    if (a.computed()) return of(a.sign() == 0 ? 1 : 0);  // no node for a known operand
  }
  return Integer(pendingOver(Node::Kind::Not, a));
}

int Integer::bigSign() const {
  force();
  return sgn(Node::of(*this)->value);
}

bool Integer::bigEquals(int64_t v) const {
  force();
  return cmp(Node::of(*this)->value, static_cast<long>(v)) == 0;
}

bool Integer::toInt64(int64_t& out) const {
  force();
  if (isImmediate()) {
    out = immediate();
    return true;
  }
  const mpz_class& value = Node::of(*this)->value;
  if (!mpz_fits_slong_p(value.get_mpz_t())) return false;
  out = mpz_get_si(value.get_mpz_t());
  return true;
}

void Integer::appendTo(std::string& out) const {
  force();
  if (isImmediate()) return appendWord(out, immediate());
  mpz_srcptr z = Node::of(*this)->value.get_mpz_t();
  const size_t at = out.size();
  out.resize(at + mpz_sizeinbase(z, 10) + 2);
  mpz_get_str(out.data() + at, 10, z);
  out.resize(at + std::char_traits<char>::length(out.data() + at));
}

std::string Integer::toString() const {
  std::string s;
  appendTo(s);
  return s;
}

}  // namespace ModInteger
