#include "statements/ModPletInd.hpp"

#include "expressions/ModPdeclnume.hpp"
#include "statements/ModPlet.hpp"

namespace ModPletInd {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
class Attrib3 final : public Action {
 public:
  Attrib3(ModStore::VectorName name, Eval index, Eval e)
      : name_(name), index_(std::move(index)), e_(std::move(e)) {}
  // Runs the index, then the value; nothing examined: deferred values and keys stay deferred.
  Value run(Ctx& ctx) const override {
    const Value x = evaluateExpression(index_, ctx);
    Value v = evaluateExpression(e_, ctx);
    const Key key = Key::element(ctx.store.symbols(), name_, x);
    ctx.log.append(key, v);
    tick(ctx, key, v);
    return v;
  }
  void exec(Ctx& ctx) const override {
    int64_t i;
    if (ctx.log.keeps() || !evaluateSmall(index_, ctx, i)) {
      (void)run(ctx);  // running the index again is safe: it changes nothing
      return;
    }
    const Key key = Key::element(ctx.store.symbols(), name_, i);
    int64_t x;
    if (!evaluateSmall(e_, ctx, x)) {
      tick(ctx, key, evaluate(e_, ctx));
    } else if (!ctx.store.tickSmall(key, x)) {
      tick(ctx, key, IntVal(Integer::of(x)));
    }
  }

 private:
  ModStore::VectorName name_;
  Eval index_, e_;
};
}  // namespace

Eval attrib3(ModStore::VectorName name, Eval index, Eval e) {
  return std::make_shared<const Attrib3>(name, std::move(index), std::move(e));
}

Parser<Eval> pletInd(Parser<Eval> condition, Symbols& symbols) {
  const auto name = backtrack(literal(ModPlet::mylet)) >> blanks() >> ModPdeclnume::pdeclnume() << blanks();
  const auto index = character('[') >> blanks() >> condition << blanks() << character(']') << blanks();
  const auto value = character('=') >> blanks() >> condition;
  return seq(
      [&symbols](std::string n, Eval i, Eval e) {
        return attrib3(ModStore::vectorName(symbols, n), std::move(i), std::move(e));
      },
      name, index, value);
}

}  // namespace ModPletInd
