#include "statements/ModPsegv.hpp"

#include "core/ModChain.hpp"

namespace ModPsegv {

using namespace ModEnvironment;

namespace {
void second(Value& left, Value&& right) { left = std::move(right); }  // the first is dropped unexamined
}  // namespace

Eval segv(Eval first, Eval second_) { return ModChain::join(std::move(first), second, std::move(second_)); }

}  // namespace ModPsegv
