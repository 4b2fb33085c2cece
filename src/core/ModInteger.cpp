/*
 * Implements integers held either as a small value in the handle or as a reference-counted Node
 * with a GMP value or a pending computation. binarySlow computes cheap operations at once and
 * records the others as nodes. Asking for a sign, a comparison with a machine integer, a
 * conversion or text forces the pending work first. Forcing and releasing walk the nodes with an
 * explicit stack, so a long chain does not nest calls.
 */
#include "core/ModInteger.hpp"

#include <charconv>
#include <utility>
#include <vector>

#include "core/ModFatal.hpp"

namespace ModInteger {

// Computed big integers and pending computations. Reference counts are not atomic:
// one run lives on one thread.
class Node : public NodeHead {
 public:
  Op op = Op::Thunk;
  mpz_class value;  // once done
  Integer a, b;     // operands while pending
  Integer::Compute compute = nullptr;
  std::string text;

  static Integer make(Node* n) { return Integer(n); }
  static Node* of(const Integer& i) { return i.node(); }
  static void retain(Node* n) { ++n->refs; }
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

size_t limbs(const Integer& x, const mpz_class& tmp) { return x.isSmall() ? 1 : mpz_size(tmp.get_mpz_t()); }

// Relies on the comparison operators standing together in Op, from Eq to Ge.
bool isComparison(Op op) { return op >= Op::Eq && op <= Op::Ge; }

bool test(Op op, int c) { return Integer::holds(op, c, 0); }  // c: the sign of a comparison

// Floored quotient and remainder of small values; b != 0.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // C++ division truncates toward zero: -7 / 2 gives -3 with remainder -1, and the differing signs
  // lower it to -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
int64_t floorMod(int64_t a, int64_t b) {
  int64_t r = a % b;
  // The remainder takes the divisor's sign: -7 mod 2 goes from -1 to 1, and 7 mod -2 from 1 to -1.
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  return r;
}

mpz_class apply(Op op, const mpz_class& x, const mpz_class& y) {
  mpz_class r;
  switch (op) {
    case Op::Add:
      mpz_add(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Op::Sub:
      mpz_sub(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Op::Mul:
      mpz_mul(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Op::Div:
      // Reached only while forcing, because binarySlow leaves a division by zero pending. It is a
      // fatal error, not a Failure.
      if (sgn(y) == 0) ModFatal::raise("divide by zero");
      mpz_fdiv_q(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    case Op::Mod:
      if (sgn(y) == 0) ModFatal::raise("divide by zero");
      mpz_fdiv_r(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      break;
    default:
      r = test(op, cmp(x, y)) ? 1 : 0;
      break;
  }
  return r;
}

// The result may refer to tmp, so tmp must outlive its use, and two operands need two temporaries.
// A big operand must already be computed.
const mpz_class& valueOf(const Integer& x, mpz_class& tmp) {
  if (x.isSmall()) {
    tmp = static_cast<long>(x.smallValue());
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
    Node* d = doomed.top();
    doomed.pop();
    for (Integer* operand : {&d->a, &d->b}) {
      if (!operand->isSmall()) {
        Node* child = Node::of(*operand);
        // The handle is overwritten before the node is deleted, so its destructor finds nothing to
        // release and cannot recurse. The count is taken down by hand instead; a child used as
        // both operands is pushed only when its last reference goes.
        operand->bits_ = Integer::tagSmall(0);
        if (--child->refs == 0) doomed.push(child);
      }
    }
    delete d;
  }
}

void Node::finish(Node* n) {
  mpz_class ta, tb;
  if (n->op == Op::Thunk) {
    n->value = n->compute(n->text);
    // Swapping with an empty string gives the buffer back, which clear() need not do.
    std::string().swap(n->text);
  } else if (n->op == Op::Not) {
    n->value = valueOf(n->a, ta) == 0 ? 1 : 0;
  } else {
    n->value = apply(n->op, valueOf(n->a, ta), valueOf(n->b, tb));
  }
  // Reached only if the computation did not throw. Dropping the operands then frees whatever part
  // of the pending graph nobody else holds.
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

void Integer::destroy(Node* n) {
  ++n->refs;  // Node::release counts down again
  Node::release(n);
}
void Integer::forceNode(Node* n) { Node::force(n); }

Integer Integer::ofWide(int64_t v) { return of(mpz_class(static_cast<long>(v))); }

Integer Integer::of(const mpz_class& v) {
  // The fit is tested first because mpz_get_si returns only the low bits of a value too large for
  // long.
  if (mpz_fits_slong_p(v.get_mpz_t())) {
    const long s = mpz_get_si(v.get_mpz_t());
    if (s >= kSmallMin && s <= kSmallMax) return of(static_cast<int64_t>(s));
  }
  Node* n = new Node;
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
  Node* n = new Node;
  n->op = Op::Thunk;
  n->compute = compute;
  n->text = std::move(text);
  return Integer(n);
}

namespace {
Integer pendingOp(Op op, const Integer& a, const Integer& b) {
  Node* n = new Node;
  n->op = op;
  n->a = a;
  n->b = b;
  return Node::make(n);
}
}  // namespace

Integer Integer::binarySlow(Op op, const Integer& a, const Integer& b) {
  // A pending operand is not forced here; the result simply becomes pending too.
  if (!a.computed() || !b.computed()) return pendingOp(op, a, b);
  if (a.isSmall() && b.isSmall()) {
    const int64_t x = a.smallValue(), y = b.smallValue();
    int64_t r = 0;
    switch (op) {
      case Op::Add:
        return of(x + y);  // 63-bit operands cannot overflow 64 bits
      case Op::Sub:
        return of(x - y);
      case Op::Mul:
        // On overflow r holds a wrapped value, so the product is made again in GMP: 2^40 times
        // 2^40 needs 2^80.
        if (__builtin_mul_overflow(x, y, &r))
          return of(mpz_class(static_cast<long>(x)) * static_cast<long>(y));
        return of(r);
      case Op::Div:
        if (y == 0) return pendingOp(op, a, b);  // fails only if ever needed
        return of(floorDiv(x, y));
      case Op::Mod:
        if (y == 0) return pendingOp(op, a, b);
        return of(floorMod(x, y));
      default:
        return of(holds(op, x, y) ? 1 : 0);
    }
  }
  mpz_class ta, tb;
  const mpz_class& x = valueOf(a, ta);
  const mpz_class& y = valueOf(b, tb);
  // Comparisons of computed values are never deferred, whatever their size.
  if (isComparison(op)) return of(test(op, cmp(x, y)) ? 1 : 0);
  const size_t la = limbs(a, x), lb = limbs(b, y);
  bool cheap = false;
  switch (op) {
    case Op::Add:
    case Op::Sub:
      cheap = la <= kEagerLimbs && lb <= kEagerLimbs;
      break;
    case Op::Mul:
      // A product has at most la + lb limbs, so the sum is what is limited: 40 and 20 limbs
      // multiply at once, 40 and 30 wait.
      cheap = la + lb <= kEagerLimbs;
      break;
    default:
      // Division and modulus: a zero divisor must stay pending, and otherwise only the dividend's
      // size counts.
      cheap = sgn(y) != 0 && la <= kEagerLimbs;
      break;
  }
  if (!cheap) return pendingOp(op, a, b);
  return of(apply(op, x, y));
}

// Logical, not arithmetic: 0 gives 1 and 7 gives 0. A pending operand gives a pending Not node.
Integer Integer::negation(const Integer& a) {
  if (a.computed()) return of(a.sign() == 0 ? 1 : 0);
  Node* n = new Node;
  n->op = Op::Not;
  n->a = a;
  return Integer(n);
}

int Integer::bigSign() const {
  force();
  return sgn(node()->value);
}

bool Integer::bigEquals(int64_t v) const {
  force();
  return cmp(node()->value, static_cast<long>(v)) == 0;
}

bool Integer::toInt64(int64_t& out) const {
  force();
  if (isSmall()) {
    out = smallValue();
    return true;
  }
  // Returns false with out untouched when the value does not fit.
  if (!mpz_fits_slong_p(node()->value.get_mpz_t())) return false;
  out = mpz_get_si(node()->value.get_mpz_t());
  return true;
}

void Integer::appendTo(std::string& out) const {
  force();
  if (isSmall()) {
    // An int64_t needs at most 20 characters with its sign, so to_chars cannot run out of room.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, smallValue());
    (void)ec;
    out.append(buf, end);
    return;
  }
  mpz_srcptr z = node()->value.get_mpz_t();
  const size_t at = out.size();
  // mpz_sizeinbase counts neither sign nor terminator, hence the 2 extra, and may be one too high
  // in base 10, so the string is cut to its real length afterwards.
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
