#include "expressions/ModPterm.hpp"

#include "core/ModChain.hpp"
#include "expressions/ModPfact.hpp"

namespace ModPterm {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
template <Arith op>
void combine(Value& left, Value&& right) {
  // The product shares this text with division and modulo, deliberately.
  if (!left.isInt() || !right.isInt()) fail("type error in division / modulo");
  left.setInteger(Integer::binary(op, left.integer(), right.integer()));
}

template <Arith op>
Eval join(Eval left, Eval right) {
  return ModChain::join(std::move(left), combine<op>, std::move(right), ModInteger::combineWord<op>);
}

Parser<OpFn> op(const char* text, OpFn f) { return token(backtrack(literal(text)), f); }
}  // namespace

Eval mullt(Eval left, Eval right) { return join<Arith::Mul>(std::move(left), std::move(right)); }
Eval divv(Eval left, Eval right) { return join<Arith::Div>(std::move(left), std::move(right)); }
Eval modv(Eval left, Eval right) { return join<Arith::Mod>(std::move(left), std::move(right)); }

Parser<OpFn> mulop() { return choice(op("*", mullt), op("/", divv), op("%", modv)); }

Parser<Eval> pterm(Parser<Eval> p, Symbols& symbols) {
  return chainLeft(ModPfact::pfact(p, symbols), mulop());
}

}  // namespace ModPterm
