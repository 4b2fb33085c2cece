#include "expressions/ModPexpr3.hpp"

#include "core/ModChain.hpp"
#include "expressions/ModPterm.hpp"

namespace ModPexpr3 {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
template <Arith op>
void combine(Value& left, Value&& right) {
  if (!left.isInt() || !right.isInt()) fail("type error in addition / subtraction");
  left.setInteger(Integer::binary(op, left.integer(), right.integer()));
}

Parser<OpFn> op(const char* text, OpFn f) { return token(literal(text), f); }
}  // namespace

Eval plusv(Eval left, Eval right) {
  return ModChain::join(std::move(left), combine<Arith::Add>, std::move(right),
                        ModInteger::combineWord<Arith::Add>);
}
Eval minusv(Eval left, Eval right) {
  return ModChain::join(std::move(left), combine<Arith::Sub>, std::move(right),
                        ModInteger::combineWord<Arith::Sub>);
}

Parser<OpFn> addop() { return choice(op("+", plusv), op("-", minusv)); }

Parser<Eval> pexp(Parser<Eval> p, Symbols& symbols) {
  return chainLeft(ModPterm::pterm(p, symbols), addop());
}

Parser<Eval> parser(Symbols& symbols) {
  return fix<Eval>([&symbols](Parser<Eval> self) { return pexp(self, symbols); });
}

}  // namespace ModPexpr3
