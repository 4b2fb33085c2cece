#include "statements/ModPfor.hpp"

#include "statements/ModPsegv.hpp"
#include "statements/ModPsegvfor.hpp"
#include "statements/ModPwhile.hpp"

namespace ModPfor {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
const char* const kFor = "pentru";
const char* const kLabel = "Instructiunea bucla cu contor";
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
  return label(
      seq([](std::string, Unit, std::string, Unit, Eval init, Unit, std::string, Unit, Eval c, Unit,
             std::string, Unit, Eval step, Unit, std::string, Unit, Eval body,
             Unit) { return forul(std::move(init), std::move(c), std::move(step), std::move(body)); },
          backtrack(literal(kFor)), blanks(), literal("("), blanks(), list, blanks(), literal(";"), blanks(),
          condition, blanks(), literal(";"), blanks(), list, blanks(), literal(")"), blanks(), statement,
          blanks()),
      kLabel);
}

}  // namespace ModPfor
