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

Eval attrib2(Key key, Eval e) {
  return action([key = std::move(key), e](Ctx& ctx) { return assign(ctx, key, e->run(ctx)); });
}

Parser<Eval> plet(Parser<Eval> condition) {
  auto parts = seq([](std::string, Unit, std::string name, Unit, char, Unit, Eval e,
                      Unit) { return std::make_pair(std::move(name), std::move(e)); },
                   backtrack(literal(mylet)), blanks(), ModPdeclnume::pdeclnume(), blanks(), character('='), blanks(),
                   condition, blanks());
  return label(mapUser(parts,
                       [](std::pair<std::string, Eval> p, void* user) {
                         return attrib2(Key::variable(*static_cast<Symbols*>(user), p.first), std::move(p.second));
                       }),
               "Atribuirea la o variabila simpla");
}

}  // namespace ModPlet
