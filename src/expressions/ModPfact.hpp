#pragma once
// The factor: a parenthesised expression, a vector element, a variable or a number.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPfact {

// pfact p -> try("(") blanks p blanks ")" blanks | pvarindex p | pvariable | pnumber
ModParse::Parser<ModEnvironment::Eval> pfact(ModParse::Parser<ModEnvironment::Eval> p,
                                             ModEnvironment::Symbols& symbols);

}  // namespace ModPfact
