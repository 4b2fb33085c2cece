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
  Value run(Ctx& ctx) const override {
    return c_->test(ctx, "Valoare incorecta pt a fi conditie.") ? evaluate(t_, ctx) : evaluate(e_, ctx);
  }
  void exec(Ctx& ctx) const override {
    if (c_->test(ctx, "Valoare incorecta pt a fi conditie.")) {
      t_->exec(ctx);
    } else {
      e_->exec(ctx);
    }
  }

 private:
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
