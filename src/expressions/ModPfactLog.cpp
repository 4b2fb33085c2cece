#include "expressions/ModPfactLog.hpp"

#include "expressions/ModPcomp.hpp"
#include "expressions/ModPexpr3.hpp"
#include "expressions/ModPnot.hpp"
#include "expressions/ModPnumber.hpp"

namespace ModPfactLog {

using namespace ModParse;
using ModEnvironment::Eval;
using ModEnvironment::Symbols;

Parser<Eval> pfactLog(Parser<Eval> condition, Symbols& symbols) {
  return ModPnot::pnot(
      choice(literal("(") >> blanks() >> condition << blanks() << literal(")") << blanks(),
             backtrack(ModPcomp::pcomp(symbols)), ModPexpr3::parser(symbols), ModPnumber::pnumber()),
      symbols);
}

}  // namespace ModPfactLog
