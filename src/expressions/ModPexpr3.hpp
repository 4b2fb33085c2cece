#pragma once
// The arithmetic expression: terms joined by "+" and "-", grouping to the left, and
// `parser`, the closed arithmetic parser used inside parentheses and brackets.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPexpr3 {

using ModEnvironment::Eval;
using OpFn = Eval (*)(Eval, Eval);

// pexp p -> chainl1 (pterm p) addop
ModParse::Parser<Eval> pexp(ModParse::Parser<Eval> p, ModEnvironment::Symbols& symbols);
// addop -> "+" blanks | "-" blanks
ModParse::Parser<OpFn> addop();
// parser -> pexp parser
ModParse::Parser<Eval> parser(ModEnvironment::Symbols& symbols);

Eval plusv(Eval left, Eval right);
Eval minusv(Eval left, Eval right);

}  // namespace ModPexpr3
