#pragma once
// The do-nothing action, and an empty-statement parser that nothing uses.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPnop {

// Yields IntVal 0; reads, changes and writes nothing.
ModEnvironment::Eval nop();

// psemicollon -> try(";") blanks   (labelled "Instructiunea vida")
ModParse::Parser<ModEnvironment::Eval> psemicollon();

}  // namespace ModPnop
