#pragma once
// A left-associative chain of actions, f(f(a, b), c), held flat: a long chain of
// operators or statements runs in a loop, not in nested calls.
#include <vector>

#include "core/ModEnvironment.hpp"

namespace ModChain {

using ModEnvironment::Ctx;
using ModEnvironment::Eval;
using ModEnvironment::Value;

// Joins the right value into the left one, in place; may fail (throws Failure).
using Combine = void (*)(Value& left, Value&& right);
// The same on words, for the word lane; false when the result would not be one (or must
// stay pending, as a division by zero).
using CombineWord = bool (*)(int64_t& left, int64_t right);

// combine(left, right) as an action: run left, run right, then combine. A left action that
// is a chain built here and not yet shared is extended in place.
Eval join(Eval left, Combine combine, Eval right, CombineWord word = nullptr);
// Run left, then right, yielding right's value: sequencing, with no combining step.
Eval sequence(Eval left, Eval right);

}  // namespace ModChain
