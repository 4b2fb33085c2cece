#include "statements/ModPrepeat.hpp"

namespace ModPrepeat {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
constexpr const char* myrepeat = "repeta";
constexpr const char* myuntil1Alt = "pana";  // the other spelling of myuntil1
}  // namespace

Eval repeatit(Eval body, Eval condition) {
  return action([body, condition](Ctx& ctx) {
    while (!evaluateCondition(condition, ctx, "type error in repeat")) execute(body, ctx);
    return Value();
  });
}

Parser<Eval> prepeat(Parser<Eval> statement, Parser<Eval> condition) {
  const auto body = backtrack(literal(myrepeat)) >> blanks() >> statement << blanks();
  const auto until = choice(backtrack(literal(myuntil1)), literal(myuntil1Alt)) >> blanks() >>
                     literal(myuntil2) >> blanks() >> literal("(") >> blanks() >>
                     condition << blanks() << literal(")") << blanks();
  return seq(repeatit, body, until);
}

}  // namespace ModPrepeat
