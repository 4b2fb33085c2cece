#pragma once
// The block: "{" statements separated by ";" or "," "}".
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPsegv2 {

inline constexpr const char* mybegin = "{";

// psegv s -> try("{") blanks chainl1 s sep blanks blanks (";}" | "}") blanks
ModParse::Parser<ModEnvironment::Eval> psegv(ModParse::Parser<ModEnvironment::Eval> statement);

// The block's own copy of ModPsegv::segv, on purpose: the unit exports it, and the
// separator joins with it.
ModEnvironment::Eval segv(ModEnvironment::Eval first, ModEnvironment::Eval second);

}  // namespace ModPsegv2
