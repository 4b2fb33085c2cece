#include "statements/ModPlet.hpp"

#include "expressions/ModPdeclnume.hpp"

namespace ModPlet {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
class Attrib2 final : public Action {
 public:
  Attrib2(Key key, Eval e) : key_(std::move(key)), e_(std::move(e)) {}
  Value run(Ctx& ctx) const override { return assign(ctx, key_, evaluateExpression(e_, ctx), &cache_); }
  void exec(Ctx& ctx) const override {
    // A word overwrites the variable's integer in place, making no value.
    int64_t w;
    if (!evaluateWord(e_, ctx, w)) {
      (void)assign(ctx, key_, evaluate(e_, ctx), &cache_);  // running it again is safe: it changes nothing
    } else if (ctx.log.keeps() || !ctx.store.tickWord(key_, w, cache_)) {
      (void)assign(ctx, key_, IntVal(Integer::of(w)), &cache_);
    }
  }

 private:
  Key key_;
  Eval e_;
  // Serves this action's one key; mutable because run and exec are const.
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
