#include "expressions/ModPvariable.hpp"

#include "expressions/ModPdeclnume.hpp"

namespace ModPvariable {

using namespace ModParse;
using namespace ModEnvironment;

// The value stored is yielded unexamined: a deferred integer stays deferred.
Eval var(Symbols& symbols, const std::string& name) {
  return std::make_shared<const Variable>(Key::variable(symbols, name), "Variabila neinitializata:" + name);
}

Parser<Eval> pvariable(Symbols& symbols) {
  return seq([&symbols](std::string name) { return var(symbols, name); },
             ModPdeclnume::name(backtrack(letter())) << blanks());
}

}  // namespace ModPvariable
