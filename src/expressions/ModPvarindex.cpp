#include "expressions/ModPvarindex.hpp"

#include "expressions/ModPdeclnume.hpp"

namespace ModPvarindex {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
class VarIndex final : public Action {
 public:
  VarIndex(ModStore::VectorName vector, std::string name, Eval index)
      : vector_(vector), name_(std::move(name)), index_(std::move(index)) {}
  Value run(Ctx& ctx) const override {
    return *find(ctx, Key::element(ctx.store.symbols(), vector_, evaluate(index_, ctx)));
  }
  bool word(Ctx& ctx, int64_t& out) const override {
    // A word index keys the element without making a value.
    int64_t i;
    if (!evaluateWord(index_, ctx, i)) return false;
    return Constant::wordOf(*find(ctx, Key::element(ctx.store.symbols(), vector_, i)), out);
  }

 private:
  const Value* find(Ctx& ctx, const Key& key) const {
    const Value* v = tack(ctx, key);
    if (v == nullptr) fail("Variabila indexata nedefinita (2):" + name_);
    return v;
  }

  ModStore::VectorName vector_;
  std::string name_;
  Eval index_;
};
}  // namespace

Eval varindex(Symbols& symbols, const std::string& name, Eval index) {
  return std::make_shared<const VarIndex>(ModStore::vectorName(symbols, name), name, std::move(index));
}

Parser<Eval> pvarindex(Parser<Eval> index, Symbols& symbols) {
  return seq([&symbols](std::string name, Eval i) { return varindex(symbols, name, std::move(i)); },
             backtrack(ModPdeclnume::pdeclnume() << blanks() << character('[') << blanks()),
             index << blanks() << character(']') << blanks());
}

}  // namespace ModPvarindex
