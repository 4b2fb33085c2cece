#pragma once
// The term: factors joined by "*", "/" and "%", grouping to the left.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPterm {

using ModEnvironment::Eval;
using OpFn = Eval (*)(Eval, Eval);

// pterm p -> chainl1 (pfact p) mulop
ModParse::Parser<Eval> pterm(ModParse::Parser<Eval> p, ModEnvironment::Symbols& symbols);
// mulop -> try("*") blanks | try("/") blanks | try("%") blanks
ModParse::Parser<OpFn> mulop();

// Product, floored quotient, remainder with the divisor's sign; deferred integers.
Eval mullt(Eval left, Eval right);
Eval divv(Eval left, Eval right);
Eval modv(Eval left, Eval right);

}  // namespace ModPterm
