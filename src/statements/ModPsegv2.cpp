/*
 * Parses a brace-enclosed block into a single action. Each separator yields the function segv,
 * which chainLeft applies to the statements on both sides, so a; b, c becomes segv(segv(a, b), c).
 */
#include "statements/ModPsegv2.hpp"

#include "core/ModChain.hpp"

namespace ModPsegv2 {

using namespace ModParse;
using namespace ModEnvironment;
using SeqFn = Eval (*)(Eval, Eval);

namespace {
Parser<SeqFn> separator() {
  // The cast gives both separators the one result type that choice and chainLeft need.
  auto sep = [](char c) { return seq([](char, Unit) { return SeqFn(segv); }, character(c), blanks()); };
  return choice(sep(';'), sep(','));
}
}  // namespace

Eval segv(Eval first, Eval second_) { return ModChain::sequence(std::move(first), std::move(second_)); }

Parser<Eval> psegv(Parser<Eval> statement) {
  auto end = choice(literal(";}"), literal("}"));
  return seq([](std::string, Unit, Eval body, Unit, Unit, std::string, Unit) { return body; },
             backtrack(literal(mybegin)), blanks(), chainLeft(statement, separator()), blanks(), blanks(),
             end, blanks());
}

}  // namespace ModPsegv2
