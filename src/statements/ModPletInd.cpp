#include "statements/ModPletInd.hpp"

#include "expressions/ModPdeclnume.hpp"
#include "statements/ModPlet.hpp"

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

Eval attrib3(ModStore::VectorName name, Eval index, Eval e) {
  return action([name, index, e](Ctx& ctx) {
    int64_t small;
    const Value x = evaluateSmall(index, ctx, small) ? IntVal(Integer::of(small)) : evaluate(index, ctx);
    Value v = evaluateSmall(e, ctx, small) ? IntVal(Integer::of(small)) : evaluate(e, ctx);
    return ModPlet::assign(ctx, Key::element(ctx.store.symbols(), name, x), std::move(v));
  });
}

Parser<Eval> pletInd(Parser<Eval> condition) {
  auto parts = seq([](std::string, Unit, std::string name, Unit, char, Unit, Eval i, Unit, char, Unit, char, Unit,
                      Eval e) { return Parts{std::move(name), std::move(i), std::move(e)}; },
                   backtrack(literal(kLet)), blanks(), ModPdeclnume::pdeclnume(), blanks(), character('['),
                   blanks(), condition, blanks(), character(']'), blanks(), character('='), blanks(), condition);
  return mapUser(parts, [](Parts p, void* user) {
    return attrib3(ModStore::vectorName(*static_cast<Symbols*>(user), p.name), std::move(p.index),
                   std::move(p.value));
  });
}

}  // namespace ModPletInd
