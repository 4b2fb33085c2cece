#include "statements/ModPrepeat.hpp"

namespace ModPrepeat {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
const char* const kRepeat = "repeta";
const char* const kUntilOther = "pana";
}  // namespace

Eval repeatit(Eval body, Eval condition) {
  return action([body, condition](Ctx& ctx) {
    while (!evaluateCondition(condition, ctx, "type error in repeat")) execute(body, ctx);
    return Value();
  });
}

Parser<Eval> prepeat(Parser<Eval> statement, Parser<Eval> condition) {
  return seq([](std::string, Unit, Eval body, Unit, std::string, Unit, std::string, Unit, std::string, Unit,
                Eval c, Unit, std::string, Unit) { return repeatit(std::move(body), std::move(c)); },
             backtrack(literal(kRepeat)), blanks(), statement, blanks(),
             choice(backtrack(literal(myuntil1)), literal(kUntilOther)), blanks(), literal(myuntil2),
             blanks(), literal("("), blanks(), condition, blanks(), literal(")"), blanks());
}

}  // namespace ModPrepeat
