#pragma once
// Logical AND: "&&" and "SI".
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPtermLog {

using ModEnvironment::Eval;
using OpFn = Eval (*)(Eval, Eval);

// ptermLog c -> try(chainl1 (pfactLog c) pandop)
ModParse::Parser<Eval> ptermLog(ModParse::Parser<Eval> condition, ModEnvironment::Symbols& symbols);
// pandop -> try("&&") blanks | try("SI") blanks
ModParse::Parser<OpFn> pandop();

// 1 when both integers are exactly 1, else 0; no short-circuit.
Eval myand(Eval left, Eval right);

}  // namespace ModPtermLog
