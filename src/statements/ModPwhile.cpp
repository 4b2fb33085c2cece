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
  return seq([](std::string, std::string, Unit, std::string, Unit, Eval c, Unit, std::string, Unit, Eval body,
                Unit) { return while_(std::move(c), std::move(body)); },
             backtrack(literal(myWhile1)), backtrack(literal(myWhile2)), blanks(), literal("("), blanks(),
             condition, blanks(), literal(")"), blanks(), statement, blanks());
}

}  // namespace ModPwhile
