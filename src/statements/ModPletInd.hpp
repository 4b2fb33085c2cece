#pragma once
// The element assignment: fie name[index] = expression.
#include <string>

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPletInd {

// pletInd c -> try("fie") blanks pdeclnume blanks "[" blanks c blanks "]" blanks "=" blanks c
ModParse::Parser<ModEnvironment::Eval> pletInd(ModParse::Parser<ModEnvironment::Eval> condition,
                                               ModEnvironment::Symbols& symbols);
// Runs the index, then the value; stores under name + display(index) and logs it.
ModEnvironment::Eval attrib3(ModStore::VectorName name, ModEnvironment::Eval index, ModEnvironment::Eval e);

}  // namespace ModPletInd
