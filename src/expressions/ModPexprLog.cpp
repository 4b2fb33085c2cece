#include "expressions/ModPexprLog.hpp"

#include "core/ModChain.hpp"
#include "expressions/ModPtermLog.hpp"

namespace ModPexprLog {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
const char* const kTypeError = " eroare de tip la adunarea logica SAU ";

void either(Value& left, Value&& right) {
  if (!left.isInt()) fail(kTypeError);
  // Computed before the right operand's type is checked, so a failure in computing the left
  // integer comes first.
  const bool leftIsZero = left.integer().equals(0);
  if (!right.isInt()) fail(kTypeError);
  if (leftIsZero) {
    left = std::move(right);  // its integer passed on uncomputed
    return;
  }
  if (right.integer().equals(0)) return;  // the left integer
  if (!left.integer().equals(1) || !right.integer().equals(1)) fail(kTypeError);
}

Parser<OpFn> op(const char* text) { return token(literal(text), OpFn(ori)); }
}  // namespace

Eval ori(Eval left, Eval right) { return ModChain::join(std::move(left), either, std::move(right)); }

Parser<OpFn> porop() { return choice(op("||"), op("SAU")); }

Parser<Eval> pexpLog(Parser<Eval> condition, Symbols& symbols) {
  return backtrack(chainLeft(ModPtermLog::ptermLog(condition, symbols), porop()));
}

Parser<Eval> pparserLog(Symbols& symbols) {
  return fix<Eval>([&symbols](Parser<Eval> self) { return pexpLog(self, symbols); });
}

}  // namespace ModPexprLog
