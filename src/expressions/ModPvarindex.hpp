#pragma once
// A vector element in an expression: name[index], read through its element key.
#include <string>

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPvarindex {

using ModEnvironment::Eval;

// pvarindex -> try(name blanks "[" blanks) index blanks "]" blanks
ModParse::Parser<Eval> pvarindex(ModParse::Parser<Eval> index, ModEnvironment::Symbols& symbols);

// Runs the index, then yields the entry under name + display(index); fails
// "Variabila indexata nedefinita (2):" + name when there is none.
Eval varindex(ModEnvironment::Symbols& symbols, const std::string& name, Eval index);

}  // namespace ModPvarindex
