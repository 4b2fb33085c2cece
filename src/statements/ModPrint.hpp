#pragma once
// The print statement: writes an expression's display form on a line.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPrint {

inline constexpr const char* myprint = "scrie";

// pprinter c -> try("scrie") blanks c
ModParse::Parser<ModEnvironment::Eval> pprinter(ModParse::Parser<ModEnvironment::Eval> condition);
// Runs e, writes display(value) and a line feed, yields the value.
ModEnvironment::Eval printe(ModEnvironment::Eval e);

}  // namespace ModPrint
