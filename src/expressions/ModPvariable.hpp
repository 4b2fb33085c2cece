#pragma once
// A variable in an expression: its name, looked up when the action runs.
#include <string>

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPvariable {

using ModEnvironment::Eval;

// pvariable -> try(letter) { letterOrDigit | "_" } blanks
ModParse::Parser<Eval> pvariable(ModEnvironment::Symbols& symbols);

// Yields the stored value; fails "Variabila neinitializata:" + name when there is none.
Eval var(ModEnvironment::Symbols& symbols, const std::string& name);

}  // namespace ModPvariable
