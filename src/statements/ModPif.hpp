#pragma once
// The conditional: daca (condition) atunci statement [altfel statement].
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPif {

inline constexpr const char* myif = "daca";

// pif s c -> "daca" blanks "(" blanks c blanks ")" blanks "atunci" blanks s blanks [try("altfel" blanks s)]
ModParse::Parser<ModEnvironment::Eval> pif(ModParse::Parser<ModEnvironment::Eval> statement,
                                           ModParse::Parser<ModEnvironment::Eval> condition);
// Runs the then-action for a non-zero integer, the else-action for 0.
ModEnvironment::Eval cond(ModEnvironment::Eval condition, ModEnvironment::Eval then,
                          ModEnvironment::Eval otherwise);

}  // namespace ModPif
