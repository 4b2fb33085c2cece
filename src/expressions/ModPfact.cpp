#include "expressions/ModPfact.hpp"

#include "expressions/ModPnumber.hpp"
#include "expressions/ModPvariable.hpp"
#include "expressions/ModPvarindex.hpp"

namespace ModPfact {

using namespace ModParse;
using ModEnvironment::Eval;
using ModEnvironment::Symbols;

Parser<Eval> pfact(Parser<Eval> p, Symbols& symbols) {
  return choice(backtrack(literal("(")) >> blanks() >> p << blanks() << literal(")") << blanks(),
                ModPvarindex::pvarindex(p, symbols), ModPvariable::pvariable(symbols), ModPnumber::pnumber());
}

}  // namespace ModPfact
