#include "statements/ModPwhile.hpp"

namespace ModPwhile {

using namespace ModParse;
using namespace ModEnvironment;

Eval while_(Eval condition, Eval body) {
  return action([condition, body](Ctx& ctx) {
    while (evaluateCondition(condition, ctx, "type error in while")) execute(body, ctx);
    return Value();
  });
}

Parser<Eval> pwhile(Parser<Eval> statement, Parser<Eval> condition) {
  const auto test = backtrack(literal(myWhile1)) >> backtrack(literal(myWhile2)) >> blanks() >>
                    literal("(") >> blanks() >> condition << blanks() << literal(")") << blanks();
  return seq(while_, test, statement << blanks());
}

}  // namespace ModPwhile
