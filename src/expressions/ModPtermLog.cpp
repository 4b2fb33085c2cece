#include "expressions/ModPtermLog.hpp"

#include "core/ModChain.hpp"
#include "expressions/ModPfactLog.hpp"

namespace ModPtermLog {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
// The spelling "inumltirea" is deliberate: the message is a fixed text.
const char* const kTypeError = " eroare de tip la inumltirea logica SI ";

void both(Value& left, Value&& right) {
  if (!left.isInt()) fail(kTypeError);
  const bool leftIsOne = left.integer().equals(1);
  if (!right.isInt()) fail(kTypeError);
  // when the left is not 1 the right integer stays uncomputed
  left.setInteger(Integer::of(leftIsOne && right.integer().equals(1) ? 1 : 0));
}

// "SI" shares its first letter with "SAU"; backing off returns that letter, so the OR level can
// still read its own operator.
Parser<OpFn> op(const char* text) { return token(backtrack(literal(text)), OpFn(myand)); }
}  // namespace

Eval myand(Eval left, Eval right) { return ModChain::join(std::move(left), both, std::move(right)); }

Parser<OpFn> pandop() { return choice(op("&&"), op("SI")); }

Parser<Eval> ptermLog(Parser<Eval> condition, Symbols& symbols) {
  return backtrack(chainLeft(ModPfactLog::pfactLog(condition, symbols), pandop()));
}

}  // namespace ModPtermLog
