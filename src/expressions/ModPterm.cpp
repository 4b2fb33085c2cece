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

Parser<OpFn> op(const char* text, OpFn f) {
  return seq([f](std::string, Unit) { return f; }, backtrack(literal(text)), blanks());
}
}  // namespace

Eval mullt(Eval left, Eval right) { return ModChain::join(std::move(left), combine<Op::Mul>, std::move(right)); }
Eval divv(Eval left, Eval right) { return ModChain::join(std::move(left), combine<Op::Div>, std::move(right)); }
Eval modv(Eval left, Eval right) { return ModChain::join(std::move(left), combine<Op::Mod>, std::move(right)); }

Parser<OpFn> mulop() { return choice(op("*", mullt), op("/", divv), op("%", modv)); }

Parser<Eval> pterm(Parser<Eval> p) { return chainLeft(ModPfact::pfact(p), mulop()); }

}  // namespace ModPterm
