#include "statements/ModPsegvfor.hpp"

#include "statements/ModPsegv.hpp"

namespace ModPsegvfor {

using namespace ModParse;
using namespace ModEnvironment;
using SeqFn = Eval (*)(Eval, Eval);

Parser<Eval> psegvfor(Parser<Eval> statement) {
  return chainLeft(statement, token(literal(","), SeqFn(ModPsegv::segv))) << blanks();
}

}  // namespace ModPsegvfor
