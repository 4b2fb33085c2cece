/*
 * Joins two actions into one by handing them to ModChain::sequence.
 */
#include "statements/ModPsegv.hpp"

#include "core/ModChain.hpp"

namespace ModPsegv {

using namespace ModEnvironment;

Eval segv(Eval first, Eval second_) { return ModChain::sequence(std::move(first), std::move(second_)); }

}  // namespace ModPsegv
