#include "expressions/ModPvariable.hpp"

#include "expressions/ModPdeclnume.hpp"

namespace ModPvariable {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
class Var final : public Action {
 public:
  Var(Key key, std::string name) : key_(std::move(key)), name_(std::move(name)) {}
  Value run(Ctx& ctx) const override {
    const Value* v = tack(ctx, key_);
    if (v == nullptr) fail("Variabila neinitializata:" + name_);
    return *v;  // unexamined
  }

 private:
  Key key_;
  std::string name_;
};
}  // namespace

Eval var(Symbols& symbols, const std::string& name) {
  return std::make_shared<const Var>(Key::variable(symbols, name), name);
}

Parser<Eval> pvariable() {
  auto name = seq([](char first, std::string rest, Unit) { return first + rest; }, backtrack(letter()),
                  ModPdeclnume::nameRest(), blanks());
  return mapUser(name, [](std::string n, void* user) { return var(*static_cast<Symbols*>(user), n); });
}

}  // namespace ModPvariable
