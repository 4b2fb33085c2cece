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

constexpr const char* myswitch = "dupa";
constexpr const char* mychoose = "alege";
constexpr const char* mycase = "cazul";

// branch -> try("cazul") blanks (c blanks ("," | ":") blanks)+ s blanks ";" blanks
Parser<Branch> branch(Parser<Eval> statement, Parser<Eval> condition) {
  const auto value = condition << blanks() << choice(character(','), character(':')) << blanks();
  return seq(
      [](std::vector<Eval> values, Eval s) {
        return Branch{std::move(values), std::move(s)};
      },
      backtrack(literal(mycase)) >> blanks() >> many1(value),
      statement << blanks() << literal(";") << blanks());
}
}  // namespace

Eval cazuri(Eval selector, std::vector<Branch> branches) {
  if (branches.empty()) return ModPnop::nop();  // the selector never runs
  std::vector<Caz> cases;
  for (auto& b : branches) {
    Caz c{{}, std::move(b.statement)};
    // Each comparison shares the selector action rather than a stored result, so the selector is
    // worked out again for each value tested.
    for (auto& v : b.values) c.comparisons.push_back(ModPcomp::eq(std::move(v), selector));
    cases.push_back(std::move(c));
  }
  return action([cases = std::move(cases)](Ctx& ctx) {
    Value last;
    // Later branches are still tested after a match. With x = 1, a branch for 1 that sets x to 2
    // lets a following branch for 2 run as well. The result is the last branch's, so an unmatched
    // last branch gives the default Value even if an earlier one ran.
    for (const auto& c : cases) last = caz(ctx, c);
    return last;
  });
}

Parser<Eval> pswitch2(Parser<Eval> statement, Parser<Eval> condition) {
  const auto selector = backtrack(literal(myswitch)) >> blanks() >> literal("(") >> blanks() >>
                        condition << blanks() << literal(")") << blanks();
  const auto branches = literal(mychoose) >> blanks() >> literal("{") >> blanks() >>
                        many(branch(statement, condition)) << blanks() << literal("}") << blanks();
  return seq(cazuri, selector, branches);
}

}  // namespace ModPswitch2
