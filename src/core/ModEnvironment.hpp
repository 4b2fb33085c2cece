#pragma once
// What every construct shares: values and their display form, the store, the log, the
// action type Eval with its failure channel, and runEvalIO.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/ModConsole.hpp"
#include "core/ModFastPaths.hpp"
#include "core/ModFatal.hpp"
#include "core/ModQuote.hpp"
#include "core/ModStore.hpp"
#include "core/ModValue.hpp"

namespace ModEnvironment {

using ModInteger::Arith;
using ModInteger::Comparison;
using ModInteger::Integer;
using ModQuote::quoted;
using ModStore::Key;
using ModStore::Store;
using ModStore::Symbols;
using ModValue::display;
using ModValue::FunVal;
using ModValue::IntVal;
using ModValue::StrVal;
using ModValue::unStrVal;
using ModValue::Value;

// A language failure: ends the run; its message shows only in the outcome line.
struct Failure {
  std::string message;
};
[[noreturn]] inline void fail(std::string message) { throw Failure{std::move(message)}; }

// One line per executed assignment or read: " " + key + "=" + display form, made when shown.
struct LogLine {
  Key key;
  Value value;
};

class Log {
 public:
  explicit Log(bool keep) : keep_(keep) {}
  void append(const Key& key, const Value& value) {
    if (keep_) lines_.push_back({key, value});
  }
  const std::deque<LogLine>& lines() const { return lines_; }
  bool keeps() const { return keep_; }

 private:
  bool keep_;
  std::deque<LogLine> lines_;  // grows in chunks: no doubling of a long log
};

// The environment map: passed empty by the runner, read by nothing.
struct Env {};

// What a running action reaches: the store, the log and the console.
class Ctx {
 public:
  Ctx(Store& s, Log& l, ModConsole::Console& c) : store(s), log(l), console(c) {}
  Store& store;
  Log& log;
  ModConsole::Console& console;
};

// An action's meaning is run. The other virtual forms are fast paths, each equal in effect
// to run and reached only through the dispatch functions below when ModFastPaths::enabled.
class Action {
 public:
  // The two leaf shapes that evaluate runs inline, without dispatch.
  enum class Shape : uint8_t { General, Constant, Variable };
  explicit Action(Shape shape = Shape::General) : shape_(shape) {}
  Shape shape() const { return shape_; }
  virtual ~Action() = default;
  // Yields the value, or throws Failure (the failure channel).
  virtual Value run(Ctx& ctx) const = 0;
  // A condition's test: fails with message unless the value is an integer, then compares
  // that integer with 0.
  virtual bool test(Ctx& ctx, const char* message) const;
  // The word lane of an expression: yields true with the value when it is a computed word,
  // false to have the caller run the action instead. Expressions only: they change nothing
  // but what a read applies, so running again after false is safe.
  virtual bool word(Ctx&, int64_t&) const { return false; }
  // Runs the action for what it does, its value dropped unexamined (loop bodies, all but
  // the last statement of a block).
  virtual void exec(Ctx& ctx) const { (void)run(ctx); }

 private:
  Shape shape_;
};
using Eval = std::shared_ptr<const Action>;

// Yields a fixed value.
class Constant final : public Action {
 public:
  explicit Constant(Value v) : Action(Shape::Constant), v_(std::move(v)) {}
  Value run(Ctx&) const override { return v_; }
  bool word(Ctx&, int64_t& out) const override { return wordOf(v_, out); }
  const Value& value() const { return v_; }
  // A value whose integer is an immediate, as a word.
  static bool wordOf(const Value& v, int64_t& out) {
    if (!v.isInt() || !v.integer().isImmediate()) return false;
    out = v.integer().immediate();
    return true;
  }

 private:
  Value v_;
};

// Yields the value stored under a name, unexamined; fails with the given message when
// there is none.
class Variable final : public Action {
 public:
  Variable(Key key, std::string failure)
      : Action(Shape::Variable), key_(std::move(key)), failure_(std::move(failure)) {}
  Value run(Ctx& ctx) const override { return read(ctx); }
  bool word(Ctx& ctx, int64_t& out) const override { return readWord(ctx, out); }
  [[gnu::always_inline]] Value read(Ctx& ctx) const {
    const Value* v = ctx.store.tack(key_, cache_);
    if (v == nullptr) fail(failure_);
    return *v;
  }
  [[gnu::always_inline]] bool readWord(Ctx& ctx, int64_t& out) const {
    const Value* v = ctx.store.tack(key_, cache_);
    if (v == nullptr) fail(failure_);
    return Constant::wordOf(*v, out);
  }

 private:
  Key key_;
  std::string failure_;
  mutable Store::PlainCache cache_;
};

// ---- dispatch: where each fast path is chosen ----

// Runs an action.
[[gnu::always_inline]] inline Value evaluate(const Action& a, Ctx& ctx) {
  if constexpr (ModFastPaths::enabled) {
    // Leaves inline: no virtual call for the commonest operands.
    switch (a.shape()) {
      case Action::Shape::Constant:
        return static_cast<const Constant&>(a).value();
      case Action::Shape::Variable:
        return static_cast<const Variable&>(a).read(ctx);
      case Action::Shape::General:
        break;
    }
  }
  return a.run(ctx);
}
[[gnu::always_inline]] inline Value evaluate(const Eval& a, Ctx& ctx) { return evaluate(*a, ctx); }

// The word lane, leaves inline likewise; only fast paths call it, and with them off it has
// no word, so that every caller takes its general way.
[[gnu::always_inline]] inline bool evaluateWord(const Action& a, Ctx& ctx, int64_t& out) {
  if constexpr (!ModFastPaths::enabled) return false;
  switch (a.shape()) {
    case Action::Shape::Constant:
      return Constant::wordOf(static_cast<const Constant&>(a).value(), out);
    case Action::Shape::Variable:
      return static_cast<const Variable&>(a).readWord(ctx, out);
    case Action::Shape::General:
      break;
  }
  return a.word(ctx, out);
}
[[gnu::always_inline]] inline bool evaluateWord(const Eval& a, Ctx& ctx, int64_t& out) {
  return evaluateWord(*a, ctx, out);
}

// An expression's value.
[[gnu::always_inline]] inline Value evaluateExpression(const Eval& e, Ctx& ctx) {
  if constexpr (ModFastPaths::enabled) {
    int64_t w;  // a word result builds no value on the way up
    if (evaluateWord(e, ctx, w)) return IntVal(Integer::of(w));
  }
  return evaluate(e, ctx);
}

// Whether a condition holds: a non-zero integer; fails with message for another value.
inline bool truth(const Value& v, const char* message) {
  if (!v.isInt()) fail(message);
  return v.integer().sign() != 0;
}
inline bool Action::test(Ctx& ctx, const char* message) const { return truth(run(ctx), message); }
[[gnu::always_inline]] inline bool evaluateCondition(const Eval& c, Ctx& ctx, const char* message) {
  if constexpr (ModFastPaths::enabled) return c->test(ctx, message);  // comparisons make no value
  return truth(evaluate(c, ctx), message);
}

// Runs an action whose value is dropped.
[[gnu::always_inline]] inline void execute(const Eval& a, Ctx& ctx) {
  if constexpr (ModFastPaths::enabled) {
    a->exec(ctx);  // statements skip making a value nobody reads
  } else {
    (void)evaluate(a, ctx);
  }
}

// An action from a function Ctx -> Value.
template <class F>
class FnAction final : public Action {
 public:
  explicit FnAction(F f) : f_(std::move(f)) {}
  Value run(Ctx& ctx) const override { return f_(ctx); }

 private:
  F f_;
};
template <class F>
Eval action(F f) {
  return std::make_shared<const FnAction<F>>(std::move(f));
}

// The store's tack and tick (see Store), on the running action's store.
inline const Value* tack(Ctx& ctx, const Key& key) { return ctx.store.tack(key); }
inline const Value* tack(Ctx& ctx, const Key& key, Store::PlainCache& cache) {
  return ctx.store.tack(key, cache);
}
inline void tick(Ctx& ctx, const Key& key, Value value) { ctx.store.tick(key, std::move(value)); }
inline void tick(Ctx& ctx, const Key& key, Value value, Store::PlainCache& cache) {
  ctx.store.tick(key, std::move(value), cache);
}

struct Outcome {
  bool failed = false;
  std::string message;  // when failed
  Value value;          // otherwise
  Log log;
  Store store;
};

// Runs the action on the store; the log is kept only when keepLog.
Outcome runEvalIO(Env env, Store store, const Eval& action, bool keepLog, ModConsole::Console& console);
// The same on an empty environment and an empty store over the given names.
Outcome runarb(const Eval& action, std::shared_ptr<Symbols> symbols, ModConsole::Console& console);

}  // namespace ModEnvironment
