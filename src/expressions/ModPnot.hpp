#pragma once
// Logical negation in front of a comparison or of a factor.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPnot {

using ModEnvironment::Eval;

// pnot f -> try("!" blanks pcomp blanks) | "!" blanks f blanks | pcomp | f
ModParse::Parser<Eval> pnot(ModParse::Parser<Eval> factor, ModEnvironment::Symbols& symbols);

// 1 when the operand's integer is 0, else 0; deferred.
Eval non(Eval operand);

}  // namespace ModPnot
