/*
 * Parses a comma-separated statement list into one action: each comma yields ModPsegv::segv, so a,
 * b, c becomes segv(segv(a, b), c).
 */
#include "statements/ModPsegvfor.hpp"

#include "statements/ModPsegv.hpp"

namespace ModPsegvfor {

using namespace ModParse;
using namespace ModEnvironment;
using SeqFn = Eval (*)(Eval, Eval);

Parser<Eval> psegvfor(Parser<Eval> statement) {
  auto comma = token(literal(","), SeqFn(ModPsegv::segv));
  return seq([](Eval e, Unit) { return e; }, chainLeft(statement, comma), blanks());
}

}  // namespace ModPsegvfor
