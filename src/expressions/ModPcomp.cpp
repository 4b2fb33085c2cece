#include "expressions/ModPcomp.hpp"

#include "core/ModFastPaths.hpp"
#include "expressions/ModPexpr3.hpp"

namespace ModPcomp {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
// The failure for an operand that is not an integer.
constexpr const char* typeError(Comparison op) {
  switch (op) {
    case Comparison::Eq:
      return "type error in ==";
    case Comparison::Gt:
      return "type error in >";
    case Comparison::Ge:
      return "type error in >=";
    case Comparison::Lt:
      return "type error in <";
    case Comparison::Le:
      return "type error in <=";
    case Comparison::Ne:
      return "type error in !=";
  }
  return "";
}

template <Comparison op>
class Compare final : public Action {
 public:
  Compare(Eval l, Eval r) : left_(std::move(l)), right_(std::move(r)) {}
  Value run(Ctx& ctx) const override {
    const Value l = evaluate(left_, ctx);
    const Value r = evaluate(right_, ctx);
    if (!l.isInt() || !r.isInt()) fail(typeError(op));
    return IntVal(Integer::compare(op, l.integer(), r.integer()));
  }
  bool test(Ctx& ctx, const char* message) const override {
    // Word operands: compared without making a value.
    int64_t l, r;
    if (evaluateWord(left_, ctx, l) && evaluateWord(right_, ctx, r)) return ModInteger::holds(op, l, r);
    return Action::test(ctx, message);
  }

 private:
  Eval left_, right_;
};

template <Comparison op>
Eval compare(Eval l, Eval r) {
  return std::make_shared<const Compare<op>>(std::move(l), std::move(r));
}

Eval gt(Eval l, Eval r) { return compare<Comparison::Gt>(std::move(l), std::move(r)); }
Eval ge(Eval l, Eval r) { return compare<Comparison::Ge>(std::move(l), std::move(r)); }
Eval lt(Eval l, Eval r) { return compare<Comparison::Lt>(std::move(l), std::move(r)); }
Eval le(Eval l, Eval r) { return compare<Comparison::Le>(std::move(l), std::move(r)); }
Eval ne(Eval l, Eval r) { return compare<Comparison::Ne>(std::move(l), std::move(r)); }

Parser<Evaluator> yields(Evaluator f) { return succeed<Evaluator>(f); }

// prelop -> try("!=") | ">" ["="] | "<" ["="] | "==" | "#"   each followed by blanks
Parser<Evaluator> prelop() {
  const auto orEqual = [](Evaluator withEq, Evaluator without) {
    return choice(literal("=") >> yields(withEq), yields(without));
  };
  return choice(backtrack(literal("!=")) >> yields(ne) << blanks(),
                literal(">") >> orEqual(ge, gt) << blanks(), literal("<") >> orEqual(le, lt) << blanks(),
                literal("==") >> yields(eq) << blanks(), literal("#") >> yields(ne) << blanks());
}

Eval applied(Eval left, Evaluator f, Eval right) { return f(std::move(left), std::move(right)); }

// The rule as written: a bare expression reads its text twice.
Parser<Eval> general(const Parser<Eval>& parser) {
  return choice(backtrack(seq(applied, parser << blanks(), prelop() << blanks(), parser << blanks())),
                parser);
}

// The same outcomes, reading the left operand once (parsing is a function of the state, so
// the second alternative's reading is the first one's): a bare expression costs half.
Parser<Eval> leftOnce(const Parser<Eval>& parser) {
  const auto rest = seq([](Evaluator f, Eval r) { return std::make_pair(f, std::move(r)); },
                        blanks() >> prelop() << blanks(), parser << blanks());
  return make<Eval>([parser, rest](const State& s) -> Reply<Eval> {
    auto left = parser.parse(s);
    if (!left.ok) return left;  // both alternatives fail as the operand did
    auto r = rest.parse(left.state);
    if (r.ok) {
      Reply<Eval> out;
      out.ok = true;
      out.consumed = left.consumed || r.consumed;
      out.state = r.state;
      out.value = r.value.first(left.value, std::move(r.value.second));
      if (r.consumed) {
        out.error = std::move(r.error);
      } else {
        out.error = std::move(left.error);
        out.error.merge(r.error);
      }
      return out;
    }
    if (left.consumed) return left;  // the bare expression, as the second alternative reads it
    ParseError first = left.error;   // the first alternative's error, backed off
    if (r.consumed) {
      first = std::move(r.error);
    } else {
      first.merge(r.error);
    }
    first.pos = s.pos;
    first.merge(left.error);
    left.error = std::move(first);
    return left;
  });
}
}  // namespace

Eval eq(Eval l, Eval r) { return compare<Comparison::Eq>(std::move(l), std::move(r)); }

Parser<Eval> pcomp(Symbols& symbols) {
  const auto parser = ModPexpr3::parser(symbols);
  if constexpr (ModFastPaths::enabled) {
    return leftOnce(parser);  // a bare expression is read once, not twice
  } else {
    return general(parser);
  }
}

}  // namespace ModPcomp
