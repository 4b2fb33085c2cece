#pragma once
// The while loop: cat timp (condition) statement.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPwhile {

inline constexpr const char* myWhile1 = "cat ";  // exactly one space
inline constexpr const char* myWhile2 = "timp";

// pwhile s c -> try("cat ") try("timp") blanks "(" blanks c blanks ")" blanks s blanks
ModParse::Parser<ModEnvironment::Eval> pwhile(ModParse::Parser<ModEnvironment::Eval> statement,
                                              ModParse::Parser<ModEnvironment::Eval> condition);
// Tests before every pass; a non-zero integer runs the body; yields IntVal 0.
ModEnvironment::Eval while_(ModEnvironment::Eval condition, ModEnvironment::Eval body);

}  // namespace ModPwhile
