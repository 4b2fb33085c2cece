#include "statements/ModPletInd.hpp"

#include "expressions/ModPdeclnume.hpp"

namespace ModPletInd {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
const char* const kLet = "fie";

struct Parts {
  std::string name;
  Eval index, value;
};
}  // namespace

namespace {
class Attrib3 final : public Action {
 public:
  Attrib3(ModStore::VectorName name, Eval index, Eval e)
      : name_(name), index_(std::move(index)), e_(std::move(e)) {}
  Value run(Ctx& ctx) const override {
    Value v;
    assign(ctx, v);
    return v;
  }
  void exec(Ctx& ctx) const override {
    int64_t i, x;
    if (!ctx.log.keeps() && evaluateSmall(index_, ctx, i)) {
      // the integer lane: both computed and small, the element already there
      if (evaluateSmall(e_, ctx, x)) {
        const Key key = Key::element(ctx.store.symbols(), name_, i);
        if (ctx.store.tickSmall(key, x)) return;
        tick(ctx, key, IntVal(Integer::of(x)));
        return;
      }
      Value v = evaluate(e_, ctx);
      tick(ctx, Key::element(ctx.store.symbols(), name_, i), std::move(v));
      return;
    }
    Value v;
    assign(ctx, v);
  }

 private:
  // Runs the index, then the value; the value stays in v.
  void assign(Ctx& ctx, Value& v) const {
    int64_t small;
    const Value x = evaluateSmall(index_, ctx, small) ? IntVal(Integer::of(small)) : evaluate(index_, ctx);
    v = evaluateSmall(e_, ctx, small) ? IntVal(Integer::of(small)) : evaluate(e_, ctx);
    const Key key = Key::element(ctx.store.symbols(), name_, x);
    ctx.log.append(key, v);
    tick(ctx, key, v);  // nothing examined: deferred values and keys stay deferred
  }

  ModStore::VectorName name_;
  Eval index_, e_;
};
}  // namespace

Eval attrib3(ModStore::VectorName name, Eval index, Eval e) {
  return std::make_shared<const Attrib3>(name, std::move(index), std::move(e));
}

Parser<Eval> pletInd(Parser<Eval> condition) {
  auto parts = seq(
      [](std::string, Unit, std::string name, Unit, char, Unit, Eval i, Unit, char, Unit, char, Unit,
         Eval e) {
        return Parts{std::move(name), std::move(i), std::move(e)};
      },
      backtrack(literal(kLet)), blanks(), ModPdeclnume::pdeclnume(), blanks(), character('['), blanks(),
      condition, blanks(), character(']'), blanks(), character('='), blanks(), condition);
  return mapUser(parts, [](Parts p, void* user) {
    return attrib3(ModStore::vectorName(*static_cast<Symbols*>(user), p.name), std::move(p.index),
                   std::move(p.value));
  });
}

}  // namespace ModPletInd
