#pragma once
// The left-associative chains under the names the grammar's rules use (chainl1, chainl).
// The operator levels call ModParse::chainLeft, which chainl1 is, directly.
#include "core/ModParse.hpp"

namespace ModChainl {

// chainl1 p op -> p { op p }, folded from the left
template <class T, class F>
ModParse::Parser<T> chainl1(ModParse::Parser<T> p, ModParse::Parser<F> op) {
  return ModParse::chainLeft(p, op);
}

// chainl p op x -> chainl1 p op | (nothing: x)
template <class T, class F>
ModParse::Parser<T> chainl(ModParse::Parser<T> p, ModParse::Parser<F> op, T x) {
  return ModParse::choice(chainl1(p, op), ModParse::succeed(x));
}

}  // namespace ModChainl
