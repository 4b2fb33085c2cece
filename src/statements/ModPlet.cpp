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
  mutable Store::PlainCache cache_;
};
}  // namespace

Eval attrib2(Key key, Eval e) { return std::make_shared<const Attrib2>(std::move(key), std::move(e)); }

Parser<Eval> plet(Parser<Eval> condition) {
  auto parts = seq([](std::string, Unit, std::string name, Unit, char, Unit, Eval e,
                      Unit) { return std::make_pair(std::move(name), std::move(e)); },
                   backtrack(literal(mylet)), blanks(), ModPdeclnume::pdeclnume(), blanks(), character('='),
                   blanks(), condition, blanks());
  return label(mapUser(parts,
                       [](std::pair<std::string, Eval> p, void* user) {
                         return attrib2(Key::variable(*static_cast<Symbols*>(user), p.first),
                                        std::move(p.second));
                       }),
               "Atribuirea la o variabila simpla");
}

}  // namespace ModPlet
