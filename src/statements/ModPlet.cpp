#include "statements/ModPlet.hpp"

#include "expressions/ModPdeclnume.hpp"

namespace ModPlet {

using namespace ModParse;
using namespace ModEnvironment;

Value assign(Ctx& ctx, const Key& key, Value v) {
  ctx.log.append(key, v);
  tick(ctx, key, v);  // nothing examined: deferred values and keys stay deferred
  return v;
}

namespace {
class Attrib2 final : public Action {
 public:
  Attrib2(Key key, Eval e) : key_(std::move(key)), e_(std::move(e)) {}
  Value run(Ctx& ctx) const override {
    Value v = evaluateExpression(e_, ctx);
    ctx.log.append(key_, v);
    tick(ctx, key_, v, cache_);
    return v;
  }
  void exec(Ctx& ctx) const override {
    int64_t small;
    if (ctx.log.keeps() || !evaluateSmall(e_, ctx, small)) {
      (void)run(ctx);  // running the expression again is safe: it changes nothing
      return;
    }
    if (!ctx.store.tickSmall(key_, small, cache_)) tick(ctx, key_, IntVal(Integer::of(small)), cache_);
  }

 private:
  Key key_;
  Eval e_;
  mutable Store::PlainCache cache_;
};
}  // namespace

Eval attrib2(Key key, Eval e) { return std::make_shared<const Attrib2>(std::move(key), std::move(e)); }

namespace {
constexpr const char* mylabel = "Atribuirea la o variabila simpla";
}  // namespace

Parser<Eval> plet(Parser<Eval> condition, Symbols& symbols) {
  const auto name = backtrack(literal(mylet)) >> blanks() >> ModPdeclnume::pdeclnume() << blanks();
  const auto value = character('=') >> blanks() >> condition << blanks();
  return label(
      seq([&symbols](std::string n, Eval e) { return attrib2(Key::variable(symbols, n), std::move(e)); },
          name, value),
      mylabel);
}

}  // namespace ModPlet
