#include "expressions/ModPvariable.hpp"

#include "expressions/ModPdeclnume.hpp"

namespace ModPvariable {

using namespace ModParse;
using namespace ModEnvironment;

// The value stored is yielded unexamined: a deferred integer stays deferred.
Eval var(Symbols& symbols, const std::string& name) {
  return std::make_shared<const Variable>(Key::variable(symbols, name), "Variabila neinitializata:" + name);
}

Parser<Eval> pvariable() {
  auto name = seq([](char first, std::string rest, Unit) { return first + rest; }, backtrack(letter()),
                  ModPdeclnume::nameRest(), blanks());
  return mapUser(name, [](std::string n, void* user) { return var(*static_cast<Symbols*>(user), n); });
}

}  // namespace ModPvariable
