#include "statements/ModPsegv2.hpp"

#include "core/ModChain.hpp"

namespace ModPsegv2 {

using namespace ModParse;
using namespace ModEnvironment;
using SeqFn = Eval (*)(Eval, Eval);

namespace {
// sep -> ";" blanks | "," blanks
Parser<SeqFn> separator() {
  return choice(token(character(';'), SeqFn(segv)), token(character(','), SeqFn(segv)));
}
}  // namespace

Eval segv(Eval first, Eval second_) { return ModChain::sequence(std::move(first), std::move(second_)); }

Parser<Eval> psegv(Parser<Eval> statement) {
  const auto statements = chainLeft(statement, separator());
  const auto end = choice(literal(";}"), literal("}"));
  return backtrack(literal(mybegin)) >> blanks() >> statements << blanks() << blanks() << end << blanks();
}

}  // namespace ModPsegv2
