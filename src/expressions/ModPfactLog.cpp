/*
 * Builds the operand choice and hands it to pnot, which may put a negation before it. The
 * parentheses here enclose a whole condition, while those in ModPfact enclose arithmetic only.
 */
#include "expressions/ModPfactLog.hpp"

#include "expressions/ModPcomp.hpp"
#include "expressions/ModPexpr3.hpp"
#include "expressions/ModPnot.hpp"
#include "expressions/ModPnumber.hpp"

namespace ModPfactLog {

using namespace ModParse;
using ModEnvironment::Eval;

Parser<Eval> pfactLog(Parser<Eval> condition) {
  auto parens = seq([](std::string, Unit, Eval e, Unit, std::string, Unit) { return e; }, literal("("),
                    blanks(), condition, blanks(), literal(")"), blanks());
  return ModPnot::pnot(
      choice(parens, backtrack(ModPcomp::pcomp()), ModPexpr3::parser(), ModPnumber::pnumber()));
}

}  // namespace ModPfactLog
