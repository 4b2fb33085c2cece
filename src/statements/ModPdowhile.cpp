#include "statements/ModPdowhile.hpp"

namespace ModPdowhile {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
const char* const kDo = "executa";
const char* const kAtat = "atat";
const char* const kCat = "cat";
const char* const kLabel = "Bucla cu test final de infirmat";
}  // namespace

Eval dowhile(Eval body, Eval condition) {
  return action([body, condition](Ctx& ctx) {
    while (evaluateCondition(condition, ctx, "type error in executa")) execute(body, ctx);
    return Value();
  });
}

Parser<Eval> pdowhile(Parser<Eval> statement, Parser<Eval> condition) {
  return label(
      seq([](std::string, Unit, Eval body, Unit, std::string, Unit, std::string, Unit, std::string, Unit,
             Eval c, Unit, std::string, Unit) { return dowhile(std::move(body), std::move(c)); },
          backtrack(literal(kDo)), blanks(), statement, blanks(), literal(kAtat), blanks(), literal(kCat),
          blanks(), literal("("), blanks(), condition, blanks(), literal(")"), blanks()),
      kLabel);
}

}  // namespace ModPdowhile
