#include "expressions/ModPnot.hpp"

#include "expressions/ModPcomp.hpp"

namespace ModPnot {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
class Non final : public Action {
 public:
  explicit Non(Eval operand) : operand_(std::move(operand)) {}
  Value run(Ctx& ctx) const override {
    const Value v = evaluate(operand_, ctx);
    if (!v.isInt()) fail("type error in not");
    return IntVal(Integer::negation(v.integer()));
  }

 private:
  Eval operand_;
};
}  // namespace

Eval non(Eval operand) { return std::make_shared<const Non>(std::move(operand)); }

Parser<Eval> pnot(Parser<Eval> factor, Symbols& symbols) {
  const auto comparison = ModPcomp::pcomp(symbols);
  const auto negated = [](Parser<Eval> p) { return seq(non, literal("!") >> blanks() >> p << blanks()); };
  return choice(backtrack(negated(comparison)), negated(factor), comparison, factor);
}

}  // namespace ModPnot
