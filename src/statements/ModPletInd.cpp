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
    return ModPlet::assign(ctx, Key::element(ctx.store.symbols(), name_, x), std::move(v));
  }
  void exec(Ctx& ctx) const override {
    // A word index and a word value overwrite an existing element in place, making no value.
    int64_t i, w;
    if (!evaluateWord(index_, ctx, i)) {
      (void)run(ctx);  // running the index again is safe: it changes nothing
      return;
    }
    const Key key = Key::element(ctx.store.symbols(), name_, i);
    if (!evaluateWord(e_, ctx, w)) {
      (void)ModPlet::assign(ctx, key, evaluate(e_, ctx));
    } else if (ctx.log.keeps() || !ctx.store.tickWord(key, w)) {
      (void)ModPlet::assign(ctx, key, IntVal(Integer::of(w)));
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
