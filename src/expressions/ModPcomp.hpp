#pragma once
// One comparison of two arithmetic expressions, or a bare arithmetic expression.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPcomp {

using ModEnvironment::Eval;
using Evaluator = Eval (*)(Eval, Eval);

// pcomp -> try(parser blanks prelop blanks parser blanks) | parser
ModParse::Parser<Eval> pcomp(ModEnvironment::Symbols& symbols);

// Equality as a truth value (1 or 0), deferred: left integer computed first.
Eval eq(Eval left, Eval right);

}  // namespace ModPcomp
