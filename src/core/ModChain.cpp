#include "core/ModChain.hpp"

namespace ModChain {

namespace {
class Chain final : public ModEnvironment::Action {
 public:
  struct Link {
    Combine combine;
    CombineWord word;
    Eval operand;
  };
  explicit Chain(Eval first) : first_(std::move(first)) {}
  void add(Combine c, CombineWord w, Eval operand) {
    links_.push_back({c, w, std::move(operand)});
    wordLane_ = wordLane_ && w != nullptr;
    sequence_ = sequence_ && c == nullptr;
  }
  void exec(Ctx& ctx) const override {
    if (!sequence_) {
      (void)run(ctx);
      return;
    }
    execute(first_, ctx);  // every statement in its dropped form: no value made
    for (const auto& link : links_) execute(link.operand, ctx);
  }
  bool word(Ctx& ctx, int64_t& out) const override {
    // Operands and partial results as words: no value made on the way.
    if (!wordLane_ || !evaluateWord(first_, ctx, out)) return false;
    for (const auto& link : links_) {
      int64_t y;
      if (!evaluateWord(link.operand, ctx, y) || !link.word(out, y)) return false;
    }
    return true;
  }
  Value run(Ctx& ctx) const override {
    Value acc = evaluate(first_, ctx);
    for (const auto& link : links_) {
      if (link.combine == nullptr) {
        acc = evaluate(link.operand, ctx);  // the earlier value is dropped unexamined
      } else {
        link.combine(acc, evaluate(link.operand, ctx));
      }
    }
    return acc;
  }

 private:
  Eval first_;
  std::vector<Link> links_;
  bool wordLane_ = true;  // every link has a word form
  bool sequence_ = true;  // every link only sequences
};
}  // namespace

Eval join(Eval left, Combine combine, Eval right, CombineWord word) {
  if (left.use_count() == 1) {
    if (const auto* chain = dynamic_cast<const Chain*>(left.get())) {
      // Only this builder holds it: still ours to extend.
      const_cast<Chain*>(chain)->add(combine, word, std::move(right));
      return left;
    }
  }
  auto chain = std::make_shared<Chain>(std::move(left));
  chain->add(combine, word, std::move(right));
  return chain;
}

Eval sequence(Eval left, Eval right) { return join(std::move(left), nullptr, std::move(right)); }

}  // namespace ModChain
