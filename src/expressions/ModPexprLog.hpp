#pragma once
// Logical OR ("||" and "SAU") and pparserLog, the condition parser of every statement.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPexprLog {

using ModEnvironment::Eval;
using OpFn = Eval (*)(Eval, Eval);

// pexpLog c -> try(chainl1 (ptermLog c) porop)
ModParse::Parser<Eval> pexpLog(ModParse::Parser<Eval> condition, ModEnvironment::Symbols& symbols);
// porop -> "||" blanks | "SAU" blanks
ModParse::Parser<OpFn> porop();
// pparserLog -> pexpLog pparserLog
ModParse::Parser<Eval> pparserLog(ModEnvironment::Symbols& symbols);

// The other operand's integer when one is 0, 1 for two 1s, else a failure.
Eval ori(Eval left, Eval right);

}  // namespace ModPexprLog
