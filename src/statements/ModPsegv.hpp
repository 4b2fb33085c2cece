#pragma once
// Sequencing of two actions, used by the loops and the for header's lists.
#include "core/ModEnvironment.hpp"

namespace ModPsegv {

inline constexpr const char* mybegin = "{";
inline constexpr const char* myend = "}";

// Runs first, then second (on the store first left), yielding second's value.
ModEnvironment::Eval segv(ModEnvironment::Eval first, ModEnvironment::Eval second);

}  // namespace ModPsegv
