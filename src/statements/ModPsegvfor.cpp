#include "statements/ModPsegvfor.hpp"

#include "statements/ModPsegv.hpp"

namespace ModPsegvfor {

using namespace ModParse;
using namespace ModEnvironment;
using SeqFn = Eval (*)(Eval, Eval);

Parser<Eval> psegvfor(Parser<Eval> statement) {
  auto comma = seq([](std::string, Unit) { return SeqFn(ModPsegv::segv); }, literal(","), blanks());
  return seq([](Eval e, Unit) { return e; }, chainLeft(statement, comma), blanks());
}

}  // namespace ModPsegvfor
