/*
 * Builds the factor choice, where order matters: pvarindex stands before pvariable because both
 * start with a name, and it backs off when no "[" follows.
 */
#include "expressions/ModPfact.hpp"

#include "expressions/ModPnumber.hpp"
#include "expressions/ModPvariable.hpp"
#include "expressions/ModPvarindex.hpp"

namespace ModPfact {

using namespace ModParse;
using ModEnvironment::Eval;

Parser<Eval> pfact(Parser<Eval> p) {
  auto parens = seq([](std::string, Unit, Eval e, Unit, std::string, Unit) { return e; },
                    backtrack(literal("(")), blanks(), p, blanks(), literal(")"), blanks());
  return choice(parens, ModPvarindex::pvarindex(p), ModPvariable::pvariable(), ModPnumber::pnumber());
}

}  // namespace ModPfact
