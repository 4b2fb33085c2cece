#include "statements/ModPrint.hpp"

namespace ModPrint {

using namespace ModParse;
using namespace ModEnvironment;

Eval printe(Eval e) {
  return action([e](Ctx& ctx) {
    Value v = evaluate(e, ctx);
    const std::string line = display(v);  // a failing integer stops here, before any character
    ctx.console.writeLine(line);
    return v;
  });
}

Parser<Eval> pprinter(Parser<Eval> condition) {
  return seq(printe, backtrack(literal(myprint)) >> blanks() >> condition);
}

}  // namespace ModPrint
