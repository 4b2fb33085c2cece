#include "statements/ModPif.hpp"

#include "statements/ModPnop.hpp"

namespace ModPif {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
constexpr const char* mythen = "atunci";
constexpr const char* myelse = "altfel";
constexpr const char* mylabel = "Alternativa ";  // never shown: the statement parser's label replaces it

class Cond final : public Action {
 public:
  Cond(Eval c, Eval t, Eval e) : c_(std::move(c)), t_(std::move(t)), e_(std::move(e)) {}
  Value run(Ctx& ctx) const override { return evaluate(chosen(ctx), ctx); }
  void exec(Ctx& ctx) const override { execute(chosen(ctx), ctx); }  // the branch's own dropped form

 private:
  const Eval& chosen(Ctx& ctx) const {
    return evaluateCondition(c_, ctx, "Valoare incorecta pt a fi conditie.") ? t_ : e_;
  }

  Eval c_, t_, e_;
};
}  // namespace

Eval cond(Eval condition, Eval then, Eval otherwise) {
  return std::make_shared<const Cond>(std::move(condition), std::move(then), std::move(otherwise));
}

Parser<Eval> pif(Parser<Eval> statement, Parser<Eval> condition) {
  const auto test = literal(myif) >> blanks() >> literal("(") >> blanks() >> condition << blanks();
  const auto then = literal(")") >> blanks() >> literal(mythen) >> blanks() >> statement << blanks();
  const auto otherwise = choice(backtrack(literal(myelse) >> blanks() >> statement), succeed(ModPnop::nop()));
  return label(seq(cond, test, then, otherwise), mylabel);
}

}  // namespace ModPif
