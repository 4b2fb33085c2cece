#pragma once
// The integer literal: decimal digits, any size.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPnumber {

using ModEnvironment::Eval;

// pnumber -> digit { digit } blanks   (labelled "Number expected.")
ModParse::Parser<Eval> pnumber();

// The action yielding IntVal n.
Eval con(ModEnvironment::Integer n);

}  // namespace ModPnumber
