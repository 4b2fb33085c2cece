#include "expressions/ModPterm.hpp"

#include "core/ModChain.hpp"
#include "expressions/ModPfact.hpp"

namespace ModPterm {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
template <Op op>
void combine(Value& left, Value&& right) {
  if (!left.isInt() || !right.isInt()) fail("type error in division / modulo");
  left.setInteger(Integer::binary(op, left.integer(), right.integer()));
}

bool mulSmall(int64_t& x, int64_t y) { return !__builtin_mul_overflow(x, y, &x); }
// Floored; a zero divisor keeps to the pending path, where it fails only if needed.
bool divSmall(int64_t& x, int64_t y) {
  if (y == 0 || (y == -1 && x == INT64_MIN)) return false;
  const int64_t q = x / y;
  x = (x % y != 0 && ((x < 0) != (y < 0))) ? q - 1 : q;
  return true;
}
bool modSmall(int64_t& x, int64_t y) {
  if (y == 0) return false;
  if (y == -1) {
    x = 0;
    return true;
  }
  const int64_t r = x % y;
  x = (r != 0 && ((r < 0) != (y < 0))) ? r + y : r;
  return true;
}

Parser<OpFn> op(const char* text, OpFn f) { return token(backtrack(literal(text)), f); }
}  // namespace

Eval mullt(Eval left, Eval right) {
  return ModChain::join(std::move(left), combine<Op::Mul>, std::move(right), mulSmall);
}
Eval divv(Eval left, Eval right) {
  return ModChain::join(std::move(left), combine<Op::Div>, std::move(right), divSmall);
}
Eval modv(Eval left, Eval right) {
  return ModChain::join(std::move(left), combine<Op::Mod>, std::move(right), modSmall);
}

Parser<OpFn> mulop() { return choice(op("*", mullt), op("/", divv), op("%", modv)); }

Parser<Eval> pterm(Parser<Eval> p, Symbols& symbols) {
  return chainLeft(ModPfact::pfact(p, symbols), mulop());
}

}  // namespace ModPterm
