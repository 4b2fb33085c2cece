#pragma once
// The logical factor: the operand of the AND chain.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPfactLog {

// pfactLog c -> pnot ( "(" blanks c blanks ")" blanks | try(pcomp) | parser | pnumber )
ModParse::Parser<ModEnvironment::Eval> pfactLog(ModParse::Parser<ModEnvironment::Eval> condition,
                                                ModEnvironment::Symbols& symbols);

}  // namespace ModPfactLog
