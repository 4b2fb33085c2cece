#include "statements/ModPif.hpp"

#include "statements/ModPnop.hpp"

namespace ModPif {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
const char* const kThen = "atunci";
const char* const kElse = "altfel";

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
  auto elsePart =
      choice(backtrack(seq([](std::string, Unit, Eval e) { return e; }, literal(kElse), blanks(), statement)),
             succeed(ModPnop::nop()));
  return label(seq([](std::string, Unit, std::string, Unit, Eval c, Unit, std::string, Unit, std::string,
                      Unit, Eval t, Unit, Eval e) { return cond(std::move(c), std::move(t), std::move(e)); },
                   literal(myif), blanks(), literal("("), blanks(), condition, blanks(), literal(")"),
                   blanks(), literal(kThen), blanks(), statement, blanks(), elsePart),
               "Alternativa ");
}

}  // namespace ModPif
