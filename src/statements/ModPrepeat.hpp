#pragma once
// The repeat loop: repeta statement pina|pana cand (condition); the body runs while the
// condition is 0, tested before every pass.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPrepeat {

inline constexpr const char* myuntil1 = "pina";
inline constexpr const char* myuntil2 = "cand";

// prepeat s c -> try("repeta") blanks s blanks (try("pina") | "pana") blanks "cand" blanks
//                "(" blanks c blanks ")" blanks
ModParse::Parser<ModEnvironment::Eval> prepeat(ModParse::Parser<ModEnvironment::Eval> statement,
                                               ModParse::Parser<ModEnvironment::Eval> condition);
ModEnvironment::Eval repeatit(ModEnvironment::Eval body, ModEnvironment::Eval condition);

}  // namespace ModPrepeat
