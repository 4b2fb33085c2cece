#include "statements/ModPfor.hpp"

#include "statements/ModPsegv.hpp"
#include "statements/ModPsegvfor.hpp"
#include "statements/ModPwhile.hpp"

namespace ModPfor {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
constexpr const char* myfor = "pentru";
constexpr const char* mylabel = "Instructiunea bucla cu contor";
}  // namespace

Eval forul(Eval init, Eval condition, Eval step, Eval body) {
  const Eval loop = ModPwhile::while_(std::move(condition), ModPsegv::segv(std::move(body), std::move(step)));
  return action([init, loop](Ctx& ctx) {
    execute(init, ctx);  // its value is dropped unexamined
    return evaluate(loop, ctx);
  });
}

Parser<Eval> pfor(Parser<Eval> statement, Parser<Eval> condition) {
  const auto list = ModPsegvfor::psegvfor(statement);
  const auto init = backtrack(literal(myfor)) >> blanks() >> literal("(") >> blanks() >> list << blanks();
  const auto test = literal(";") >> blanks() >> condition << blanks();
  const auto step = literal(";") >> blanks() >> list << blanks();
  const auto body = literal(")") >> blanks() >> statement << blanks();
  return label(seq(forul, init, test, step, body), mylabel);
}

}  // namespace ModPfor
