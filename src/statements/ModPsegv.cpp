#include "statements/ModPsegv.hpp"

#include "core/ModChain.hpp"

namespace ModPsegv {

using namespace ModEnvironment;

namespace {
Value second(Value, Value right) { return right; }  // the first value is dropped unexamined
}  // namespace

Eval segv(Eval first, Eval second_) { return ModChain::join(std::move(first), second, std::move(second_)); }

}  // namespace ModPsegv
