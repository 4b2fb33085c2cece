#include "statements/ModPswitch2.hpp"

#include "expressions/ModPcomp.hpp"
#include "statements/ModPnop.hpp"

namespace ModPswitch2 {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
// One branch: the comparisons eq(value, selector), each examined at once.
struct Caz {
  std::vector<Eval> comparisons;
  Eval statement;
};

Value caz(Ctx& ctx, const Caz& branch) {
  for (const auto& comparison : branch.comparisons) {
    if (evaluateCondition(comparison, ctx, "Imposibil de comparat selectorul cu valoarea."))
      return evaluate(branch.statement, ctx);
  }
  return Value();  // no value matched
}

Parser<Branch> branch(Parser<Eval> statement, Parser<Eval> condition) {
  auto value = seq([](Eval v, Unit, char, Unit) { return v; }, condition, blanks(),
                   choice(character(','), character(':')), blanks());
  return seq(
      [](std::string, Unit, std::vector<Eval> values, Eval s, Unit, std::string, Unit) {
        return Branch{std::move(values), std::move(s)};
      },
      backtrack(literal("cazul")), blanks(), many1(value), statement, blanks(), literal(";"), blanks());
}
}  // namespace

Eval cazuri(Eval selector, std::vector<Branch> branches) {
  if (branches.empty()) return ModPnop::nop();  // the selector never runs
  std::vector<Caz> cases;
  for (auto& b : branches) {
    Caz c{{}, std::move(b.statement)};
    for (auto& v : b.values) c.comparisons.push_back(ModPcomp::eq(std::move(v), selector));
    cases.push_back(std::move(c));
  }
  return action([cases = std::move(cases)](Ctx& ctx) {
    Value last;
    for (const auto& c : cases) last = caz(ctx, c);
    return last;
  });
}

Parser<Eval> pswitch2(Parser<Eval> statement, Parser<Eval> condition) {
  return seq([](std::string, Unit, std::string, Unit, Eval sel, Unit, std::string, Unit, std::string, Unit,
                std::string, Unit, std::vector<Branch> bs, Unit, std::string,
                Unit) { return cazuri(std::move(sel), std::move(bs)); },
             backtrack(literal("dupa")), blanks(), literal("("), blanks(), condition, blanks(), literal(")"),
             blanks(), literal("alege"), blanks(), literal("{"), blanks(), many(branch(statement, condition)),
             blanks(), literal("}"), blanks());
}

}  // namespace ModPswitch2
