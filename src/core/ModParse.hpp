#pragma once
// The parsing facility: parsers over a text of byte characters with the four
// outcomes (consumed or empty, success or failure), ordered choice without
// implicit backtracking, labels, and errors merged on the way out.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ModFastPaths.hpp"
#include "core/ModFatal.hpp"

namespace ModParse {

struct Pos {
  int64_t line = 1;
  int64_t column = 1;
};

// Moves a position over one character: LF starts a line, TAB goes to the next stop.
inline Pos advance(Pos p, unsigned char c) {
  if (c == '\n') return {p.line + 1, 1};
  if (c == '\t') return {p.line, p.column + 8 - ((p.column - 1) % 8)};
  return {p.line, p.column + 1};
}

// What one run of a parser shares: the end of the text and where the stack must stop growing.
struct Context {
  const unsigned char* end = nullptr;
  const char* stackLimit = nullptr;
};

struct State {
  const unsigned char* at = nullptr;
  Pos pos;
  const Context* ctx = nullptr;
  bool atEnd() const { return at == ctx->end; }
};

// The expected items of an error, in order of arrival, no empty texts; a text is shown
// once (see render). While parsing, the texts are those of the parsers that report them;
// detach copies them, so that the error outlives its parsers (run does so).
class Expected {
 public:
  Expected() = default;
  Expected(const Expected& o);
  Expected& operator=(const Expected& o);
  Expected(Expected&& o) noexcept : size_(o.size_), hidden_(o.hidden_), spill_(std::move(o.spill_)) {
    std::memcpy(inline_, o.inline_, sizeof inline_);
    o.size_ = 0;
  }
  Expected& operator=(Expected&& o) noexcept {
    size_ = o.size_;
    hidden_ = o.hidden_;
    std::memcpy(inline_, o.inline_, sizeof inline_);
    spill_ = std::move(o.spill_);
    o.size_ = 0;
    return *this;
  }
  ~Expected() = default;

  void add(const std::string* text) {
    if (size_ < kInline) {
      for (size_t i = 0; i < size_; ++i)
        if (inline_[i] == text) return;
      if (text->empty()) {
        hidden_ = true;
        return;
      }
      inline_[size_++] = text;
      return;
    }
    addMore(text);
  }
  void append(const Expected& later);
  void clear() {
    size_ = 0;
    hidden_ = false;
    spill_.reset();
  }
  size_t size() const { return size_; }
  // Whether a message with an empty text was added: it shows nowhere but still counts.
  bool hidden() const { return hidden_; }
  // Copies the texts into the list itself, for an error that outlives its parsers.
  void detach();
  const std::string& operator[](size_t i) const {
    return *(i < kInline ? inline_[i] : spill_->more[i - kInline]);
  }

 private:
  static constexpr size_t kInline = 6;
  bool contains(const std::string* text) const;
  void addMore(const std::string* text);
  size_t size_ = 0;
  bool hidden_ = false;
  const std::string* inline_[kInline] = {};
  // What rarely exists, behind one pointer so that moving stays cheap.
  struct Spill {
    std::vector<const std::string*> more;                  // items past the inline ones
    std::shared_ptr<const std::deque<std::string>> owned;  // texts copied by detach
  };
  const std::string*& slot(size_t i) { return i < kInline ? inline_[i] : spill_->more[i - kInline]; }
  const std::string* item(size_t i) const { return i < kInline ? inline_[i] : spill_->more[i - kInline]; }
  Spill& spill() {
    if (!spill_) spill_ = std::make_unique<Spill>();
    return *spill_;
  }
  std::unique_ptr<Spill> spill_;
};

inline constexpr int kNoUnexpected = -2;
inline constexpr int kEndOfInput = -1;

struct ParseError {
  Pos pos;
  int unexpected = kNoUnexpected;  // first unexpected message: end of input or a character code
  Expected expected;
  std::vector<std::string> plain;  // free-text messages; the grammar produces none

  static ParseError none(Pos p) { return ParseError{p, kNoUnexpected, {}, {}}; }
  static ParseError of(const State& s, const std::string* expect) {
    ParseError e{s.pos, s.atEnd() ? kEndOfInput : *s.at, {}, {}};
    e.expected.add(expect);
    return e;
  }
  bool empty() const {
    return unexpected == kNoUnexpected && expected.size() == 0 && !expected.hidden() && plain.empty();
  }
  void detach() { expected.detach(); }
  // this := merge(this, later): this error's position, its messages then later's.
  void merge(const ParseError& later) {
    if (unexpected == kNoUnexpected) unexpected = later.unexpected;
    if (later.expected.size() != 0 || later.expected.hidden()) expected.append(later.expected);
    if (!later.plain.empty()) plain.insert(plain.end(), later.plain.begin(), later.plain.end());
  }
  // A label: every expected item goes, the label's text comes first.
  void relabel(const std::string* text);
};

// "(line L, column C):" then the unexpected, expecting and plain lines.
std::string render(const ParseError& e, std::string_view source = {});

template <class T>
struct Reply {
  bool consumed = false;
  bool ok = false;
  State state{};  // where a success stopped
  T value{};
  ParseError error;  // the carried error of a success, or the failure
};

template <class T>
class Impl {
 public:
  virtual ~Impl() = default;
  virtual Reply<T> parse(const State& s) const = 0;
};

template <class T>
class Parser {
 public:
  using Value = T;
  Parser() = default;
  explicit Parser(std::shared_ptr<const Impl<T>> impl) : impl_(std::move(impl)) {}
  Reply<T> parse(const State& s) const { return impl_->parse(s); }
  bool defined() const { return impl_ != nullptr; }

 private:
  std::shared_ptr<const Impl<T>> impl_;
};

struct Unit {};

namespace detail {
template <class T, class F>
class FnImpl final : public Impl<T> {
 public:
  explicit FnImpl(F f) : f_(std::move(f)) {}
  Reply<T> parse(const State& s) const override { return f_(s); }

 private:
  F f_;
};

template <class T>
Reply<T> failure(bool consumed, ParseError e) {
  Reply<T> r;
  r.consumed = consumed;
  r.error = std::move(e);
  return r;
}

template <class T>
Reply<T> success(bool consumed, State st, T v, ParseError e) {
  Reply<T> r;
  r.consumed = consumed;
  r.ok = true;
  r.state = st;
  r.value = std::move(v);
  r.error = std::move(e);
  return r;
}

// Is the stack of this thread near its end? Deep program nesting ends as a fatal error.
void checkStack(const State& s);
}  // namespace detail

// A parser from a function State -> Reply<T>.
template <class T, class F>
Parser<T> make(F f) {
  return Parser<T>(std::make_shared<const detail::FnImpl<T, F>>(std::move(f)));
}

template <class T>
Parser<T> succeed(T v) {
  return make<T>([v](const State& s) { return detail::success<T>(false, s, v, ParseError::none(s.pos)); });
}

// ---- sequences ----
//
// seq(f, p, q, ...) runs the parsers in order and makes the value f(values). Each parser
// that takes nothing merges the error carried so far with its own; a parser that consumed
// replaces it.
//
// p >> q keeps q's value, p << q keeps p's (Parsec's *> and <*), so that a unit reads like
// its rule: backtrack(literal("(")) >> blanks() >> p << blanks() << literal(")"). However
// they are grouped, such chains and seq over them run as one flat sequence, with the same
// outcomes and merged errors as the nesting they spell. A chain becomes a parser where one
// is taken, so the parts of a chain make no parsers of their own.

namespace detail {
// One step of a flat sequence: its parser, and whether its value reaches the result.
template <class T, bool Keep>
struct Step {
  using Value = T;
  static constexpr bool keep = Keep;
  Parser<T> parser;
};

// Where a step's value is held: nothing for a step whose value is dropped.
template <class S>
using Slot = std::conditional_t<S::keep, typename S::Value, Unit>;

// The places of the kept steps among all steps.
template <bool... Keep>
constexpr auto keptPlaces() {
  constexpr bool keep[] = {Keep..., false};
  std::array<size_t, (size_t{Keep} + ... + 0)> places{};
  size_t n = 0;
  for (size_t i = 0; i < sizeof...(Keep); ++i)
    if (keep[i]) places[n++] = i;
  return places;
}
template <class... S>
inline constexpr auto kKept = keptPlaces<S::keep...>();

// combine applied to the kept values, in order.
template <class... S, class F, size_t... J>
auto applyKept(const F& combine, std::tuple<Slot<S>...>& slots, std::index_sequence<J...>) {
  return combine(std::move(std::get<kKept<S...>[J]>(slots))...);
}
template <class... S, class F>
auto applyKept(const F& combine, std::tuple<Slot<S>...>& slots) {
  return applyKept<S...>(combine, slots, std::make_index_sequence<kKept<S...>.size()>{});
}

// step(steps[i], slots[i]) for every i, in order.
template <class Steps, class Slots, class F, size_t... I>
void eachStep(const Steps& steps, Slots& slots, const F& step, std::index_sequence<I...>) {
  (step(std::get<I>(steps), std::get<I>(slots)), ...);
}

template <class F, class... S>
auto flat(std::tuple<S...> steps, F combine) {
  using R = std::decay_t<decltype(applyKept<S...>(combine, std::declval<std::tuple<Slot<S>...>&>()))>;
  return make<R>([steps = std::move(steps), combine = std::move(combine)](const State& s) -> Reply<R> {
    std::tuple<Slot<S>...> slots;
    State st = s;
    bool consumed = false;
    bool failed = false;
    ParseError err = ParseError::none(s.pos);
    auto step = [&](const auto& part, auto& slot) {
      if (failed) return;
      auto r = part.parser.parse(st);
      if (r.consumed) {
        consumed = true;
        err = std::move(r.error);
      } else {
        err.merge(r.error);
      }
      if (!r.ok) {
        failed = true;
        return;
      }
      st = r.state;
      if constexpr (std::decay_t<decltype(part)>::keep) slot = std::move(r.value);
    };
    eachStep(steps, slots, step, std::index_sequence_for<S...>{});
    if (failed) return failure<R>(consumed, std::move(err));
    return success<R>(consumed, st, applyKept<S...>(combine, slots), std::move(err));
  });
}

template <class T>
std::tuple<Step<T, true>> stepsOf(const Parser<T>& p) {
  return {{p}};
}

template <class... S>
std::tuple<Step<typename S::Value, false>...> dropped(const std::tuple<S...>& steps) {
  return std::apply(
      [](const S&... s) { return std::tuple<Step<typename S::Value, false>...>{{s.parser}...}; }, steps);
}

template <class... S>
using OnlyKept = std::tuple_element_t<kKept<S...>[0], std::tuple<Slot<S>...>>;
}  // namespace detail

// A chain of >> and <<: its steps, and the parser of the one value it keeps.
template <class... S>
class Sequence {
  static_assert(detail::kKept<S...>.size() == 1, "a chain of >> and << keeps one value");

 public:
  using Value = detail::OnlyKept<S...>;
  explicit Sequence(std::tuple<S...> steps) : steps_(std::move(steps)) {}
  const std::tuple<S...>& steps() const { return steps_; }
  operator Parser<Value>() const {
    return detail::flat(steps_, [](Value v) { return v; });
  }

 private:
  std::tuple<S...> steps_;
};

namespace detail {
template <class... S>
const std::tuple<S...>& stepsOf(const Sequence<S...>& q) {
  return q.steps();
}

template <class... S>
Sequence<S...> sequence(std::tuple<S...> steps) {
  return Sequence<S...>(std::move(steps));
}

template <class P>
inline constexpr bool kIsSequence = false;
template <class... S>
inline constexpr bool kIsSequence<Sequence<S...>> = true;
}  // namespace detail

// What the combinators take: a parser, or a chain of >> and <<.
template <class P>
concept AParser = std::same_as<P, Parser<typename P::Value>> || detail::kIsSequence<P>;

template <AParser P>
using ParserOf = Parser<typename P::Value>;

template <AParser P>
ParserOf<P> asParser(const P& p) {
  return p;
}

template <AParser P, AParser Q>
auto operator>>(const P& p, const Q& q) {
  return detail::sequence(std::tuple_cat(detail::dropped(detail::stepsOf(p)), detail::stepsOf(q)));
}

template <AParser P, AParser Q>
auto operator<<(const P& p, const Q& q) {
  return detail::sequence(std::tuple_cat(detail::stepsOf(p), detail::dropped(detail::stepsOf(q))));
}

template <class F, AParser... P>
auto seq(F combine, const P&... ps) {
  return detail::flat(std::tuple_cat(detail::stepsOf(ps)...), std::move(combine));
}

// p then the parser that p's value selects.
template <AParser PA, class F>
auto bind(const PA& of, F next) {
  using A = typename PA::Value;
  using PB = std::invoke_result_t<F, A>;
  using B = typename PB::Value;
  return make<B>([p = asParser(of), next](const State& s) -> Reply<B> {
    auto r = p.parse(s);
    if (!r.ok) return detail::failure<B>(r.consumed, std::move(r.error));
    const PB made = next(std::move(r.value));
    auto q = made.parse(r.state);
    q.error.detach();  // the parser made here goes; its texts stay with the error
    if (q.consumed) return q;
    ParseError err = std::move(r.error);
    err.merge(q.error);
    q.error = std::move(err);
    q.consumed = r.consumed;
    return q;
  });
}

template <AParser PA, class F>
auto map(const PA& of, F f) {
  using B = std::invoke_result_t<F, typename PA::Value>;
  return make<B>([p = asParser(of), f](const State& s) -> Reply<B> {
    auto r = p.parse(s);
    if (!r.ok) return detail::failure<B>(r.consumed, std::move(r.error));
    return detail::success<B>(r.consumed, r.state, f(std::move(r.value)), std::move(r.error));
  });
}

// Ordered choice: the next alternative only after an empty failure.
template <class T>
Parser<T> choice(std::vector<Parser<T>> alternatives) {
  return make<T>([alternatives](const State& s) -> Reply<T> {
    ParseError err = ParseError::none(s.pos);
    bool first = true;
    for (const auto& p : alternatives) {
      auto r = p.parse(s);
      if (r.consumed) return r;
      if (first) {
        err = std::move(r.error);
        first = false;
      } else {
        err.merge(r.error);
      }
      if (r.ok) {
        r.error = std::move(err);
        return r;
      }
    }
    return detail::failure<T>(false, std::move(err));
  });
}

template <AParser P, AParser... Ps>
ParserOf<P> choice(const P& p, const Ps&... ps) {
  return choice(std::vector<ParserOf<P>>{asParser(p), asParser(ps)...});
}

// p tried under backtracking: a consumed failure becomes an empty one at the start.
template <AParser P>
ParserOf<P> backtrack(const P& of) {
  using T = typename P::Value;
  return make<T>([p = asParser(of)](const State& s) -> Reply<T> {
    auto r = p.parse(s);
    if (!r.ok && r.consumed) {
      r.consumed = false;
      r.error.pos = s.pos;
    }
    return r;
  });
}

template <AParser P>
ParserOf<P> label(const P& of, std::string text) {
  using T = typename P::Value;
  auto owned = std::make_shared<const std::string>(std::move(text));
  return make<T>([p = asParser(of), owned](const State& s) -> Reply<T> {
    auto r = p.parse(s);
    if (!r.consumed && (!r.ok || !r.error.empty())) r.error.relabel(owned.get());
    return r;
  });
}

// Character and class parsers.
using CharTest = bool (*)(unsigned char);
Parser<char> satisfy(CharTest test, std::string labelText);
Parser<char> character(char c);
Parser<char> blank();
Parser<char> letter();
Parser<char> digit();
Parser<char> letterOrDigit();

// Exactly s; a partial match has consumed and reports at the literal's start.
Parser<std::string> literal(std::string s);

namespace detail {
// The one repetition loop: p again and again, its values gathered by add(into, value), up
// to p's first empty failure, whose error the success carries; a consumed failure is final.
// The repeated parser consumes whenever it succeeds.
template <class Into, class T, class Add>
Parser<Into> repeated(Parser<T> p, Add add) {
  return make<Into>([p, add](const State& s) -> Reply<Into> {
    Into values{};
    State st = s;
    bool consumed = false;
    for (;;) {
      auto r = p.parse(st);
      if (!r.ok) {
        if (r.consumed) return failure<Into>(true, std::move(r.error));
        return success(consumed, st, std::move(values), std::move(r.error));
      }
      consumed = true;
      st = r.state;
      add(values, std::move(r.value));
    }
  });
}
}  // namespace detail

// Zero or more, one or more.
template <AParser P, class T = typename P::Value>
Parser<std::vector<T>> many(const P& p) {
  return detail::repeated<std::vector<T>>(
      asParser(p), [](std::vector<T>& values, T v) { values.push_back(std::move(v)); });
}

template <AParser P, class T = typename P::Value>
Parser<std::vector<T>> many1(const P& p) {
  return seq(
      [](T first, std::vector<T> rest) {
        rest.insert(rest.begin(), std::move(first));
        return rest;
      },
      p, many(p));
}

// Zero or more of p, values dropped.
template <AParser P>
Parser<Unit> skipMany(const P& p) {
  return detail::repeated<Unit>(asParser(p), [](Unit&, typename P::Value) {});
}

// Zero or more blank characters; never fails.
Parser<Unit> blanks();

// Left-associative chain: x := f(x, y) for every operator f and operand y.
template <AParser P, AParser O>
ParserOf<P> chainLeft(const P& operandOf, const O& opOf) {
  using T = typename P::Value;
  return make<T>([operand = asParser(operandOf), op = asParser(opOf)](const State& s) -> Reply<T> {
    auto r = operand.parse(s);
    if (!r.ok) return r;
    T x = std::move(r.value);
    State st = r.state;
    bool consumed = r.consumed;
    ParseError err = std::move(r.error);
    for (;;) {
      auto o = op.parse(st);
      if (!o.ok) {
        if (o.consumed) return detail::failure<T>(true, std::move(o.error));
        err.merge(o.error);
        return detail::success(consumed, st, std::move(x), std::move(err));
      }
      auto y = operand.parse(o.state);
      if (!y.ok && !o.consumed && !y.consumed) {
        // operator and operand took nothing: the chain ends with x
        ParseError e = std::move(o.error);
        e.merge(y.error);
        err.merge(e);
        return detail::success(consumed, st, std::move(x), std::move(err));
      }
      ParseError step = y.consumed ? std::move(y.error) : [&] {
        ParseError m = std::move(o.error);
        m.merge(y.error);
        return m;
      }();
      bool stepConsumed = o.consumed || y.consumed;
      if (stepConsumed) {
        err = std::move(step);
      } else {
        err.merge(step);
      }
      consumed = consumed || stepConsumed;
      if (!y.ok) return detail::failure<T>(true, std::move(err));
      x = o.value(std::move(x), std::move(y.value));
      st = y.state;
    }
  });
}

// A parser that refers to itself: build receives a reference to the parser being defined,
// resolved when it runs, and the recursion is closed once. The references inside hold no
// ownership, so no cycle is made; the returned parser keeps the definition alive.
template <class T, class F>
Parser<T> fix(F build) {
  auto slot = std::make_shared<Parser<T>>();
  const Parser<T>* target = slot.get();
  Parser<T> self = make<T>([target](const State& s) {
    detail::checkStack(s);
    return target->parse(s);
  });
  *slot = build(self);
  return make<T>([slot](const State& s) { return slot->parse(s); });
}

// A token: p, then blanks; yields v.
template <AParser P, class T>
Parser<T> token(const P& p, T v) {
  return seq([v](typename P::Value) { return v; }, p << blanks());
}

// Like many and many1 over characters, collecting a string.
Parser<std::string> manyChars(Parser<char> p);
Parser<std::string> many1Chars(Parser<char> p);

// Below this address the stack of this thread cannot be trusted to grow: its real end,
// less room for unwinding.
const char* stackLimitOfThisThread();

template <class T>
struct Result {
  bool ok = false;
  T value{};
  ParseError error;  // owns its texts: it stays valid when the parser is gone
};

// Runs p on the whole text from line 1, column 1; input left after a success is not examined.
// The source name of a report is render's.
template <AParser P, class T = typename P::Value>
Result<T> run(const P& parser, std::string_view text) {
  Context ctx;
  ctx.end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
  ctx.stackLimit = stackLimitOfThisThread();
  State s{reinterpret_cast<const unsigned char*>(text.data()), Pos{}, &ctx};
  auto r = asParser(parser).parse(s);
  Result<T> out;
  out.ok = r.ok;
  out.error = std::move(r.error);
  out.error.detach();
  if (r.ok) out.value = std::move(r.value);
  return out;
}

}  // namespace ModParse
