/*
 * Supplies the do-nothing action as a constant default Value, and a parser that yields it for a
 * lone semicolon.
 */
#include "statements/ModPnop.hpp"

namespace ModPnop {

using namespace ModParse;
using namespace ModEnvironment;

Eval nop() { return std::make_shared<const Constant>(Value()); }

Parser<Eval> psemicollon() { return label(token(backtrack(literal(";")), nop()), "Instructiunea vida"); }

}  // namespace ModPnop
