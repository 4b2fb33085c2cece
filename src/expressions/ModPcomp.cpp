#include "expressions/ModPcomp.hpp"

#include "expressions/ModPexpr3.hpp"

namespace ModPcomp {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
// The failure for an operand that is not an integer.
constexpr const char* typeError(Op op) {
  switch (op) {
    case Op::Eq:
      return "type error in ==";
    case Op::Gt:
      return "type error in >";
    case Op::Ge:
      return "type error in >=";
    case Op::Lt:
      return "type error in <";
    case Op::Le:
      return "type error in <=";
    default:
      return "type error in !=";
  }
}

template <Op op>
class Compare final : public Action {
 public:
  Compare(Eval l, Eval r) : left_(std::move(l)), right_(std::move(r)) {}
  Value run(Ctx& ctx) const override {
    const Value l = evaluate(left_, ctx);
    const Value r = evaluate(right_, ctx);
    if (!l.isInt() || !r.isInt()) fail(typeError(op));
    return IntVal(Integer::binary(op, l.integer(), r.integer()));
  }
  bool small(Ctx& ctx, int64_t& out) const override {
    int64_t l, r;
    if (!evaluateSmall(left_, ctx, l) || !evaluateSmall(right_, ctx, r)) return false;
    out = Integer::holds(op, l, r);
    return true;
  }
  bool test(Ctx& ctx, const char*) const override {  // the result is always an integer
    int64_t sl, sr;
    if (evaluateSmall(left_, ctx, sl) && evaluateSmall(right_, ctx, sr)) return Integer::holds(op, sl, sr);
    const Value l = evaluate(left_, ctx);
    const Value r = evaluate(right_, ctx);
    if (!l.isInt() || !r.isInt()) fail(typeError(op));
    return Integer::binary(op, l.integer(), r.integer()).sign() != 0;
  }

 private:
  Eval left_, right_;
};

template <Op op>
Eval compare(Eval l, Eval r) {
  return std::make_shared<const Compare<op>>(std::move(l), std::move(r));
}

Eval gt(Eval l, Eval r) { return compare<Op::Gt>(std::move(l), std::move(r)); }
Eval ge(Eval l, Eval r) { return compare<Op::Ge>(std::move(l), std::move(r)); }
Eval lt(Eval l, Eval r) { return compare<Op::Lt>(std::move(l), std::move(r)); }
Eval le(Eval l, Eval r) { return compare<Op::Le>(std::move(l), std::move(r)); }
Eval ne(Eval l, Eval r) { return compare<Op::Ne>(std::move(l), std::move(r)); }

Parser<Evaluator> yields(Evaluator f) { return succeed<Evaluator>(f); }

// prelop -> try("!=") | ">" ["="] | "<" ["="] | "==" | "#"   each followed by blanks
Parser<Evaluator> prelop() {
  auto after = [](Parser<std::string> lit, Parser<Evaluator> rest) {
    return seq([](std::string, Evaluator f, Unit) { return f; }, lit, rest, blanks());
  };
  auto orEqual = [](Evaluator withEq, Evaluator without) {
    return choice(map(literal("="), [withEq](std::string) { return withEq; }), succeed<Evaluator>(without));
  };
  return choice(after(backtrack(literal("!=")), yields(ne)), after(literal(">"), orEqual(ge, gt)),
                after(literal("<"), orEqual(le, lt)), after(literal("=="), yields(eq)),
                after(literal("#"), yields(ne)));
}
}  // namespace

Eval eq(Eval l, Eval r) { return compare<Op::Eq>(std::move(l), std::move(r)); }

Parser<Eval> pcomp() {
  const auto parser = ModPexpr3::parser();
  auto rest = seq([](Unit, Evaluator f, Unit, Eval r, Unit) { return std::make_pair(f, std::move(r)); },
                  blanks(), prelop(), blanks(), parser, blanks());
  // choice(try(parser blanks prelop blanks parser blanks), parser). Both alternatives begin by
  // reading the same left operand, and parsing is a function of the state, so it is read once:
  // the second alternative's outcome is the first reading's.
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

}  // namespace ModPcomp
