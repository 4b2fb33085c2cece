#include "statements/ModPdowhile.hpp"

namespace ModPdowhile {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
constexpr const char* myexecuta = "executa";
constexpr const char* myatat = "atat";
constexpr const char* mycat = "cat";  // no trailing blank, unlike the while loop's
constexpr const char* mylabel = "Bucla cu test final de infirmat";
}  // namespace

Eval dowhile(Eval body, Eval condition) {
  return action([body, condition](Ctx& ctx) {
    while (evaluateCondition(condition, ctx, "type error in executa")) execute(body, ctx);
    return Value();
  });
}

Parser<Eval> pdowhile(Parser<Eval> statement, Parser<Eval> condition) {
  const auto body = backtrack(literal(myexecuta)) >> blanks() >> statement << blanks();
  const auto test = literal(myatat) >> blanks() >> literal(mycat) >> blanks() >> literal("(") >> blanks() >>
                    condition << blanks() << literal(")") << blanks();
  return label(seq(dowhile, body, test), mylabel);
}

}  // namespace ModPdowhile
