#include "core/ModParse.hpp"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

#include "core/ModCharClass.hpp"
#include "core/ModQuote.hpp"

namespace ModParse {

using ModCharClass::isBlank;
using ModCharClass::isDigit;
using ModCharClass::isLetter;
using ModCharClass::isLetterOrDigit;

// ---- expected items ----

Expected::Expected(const Expected& o) : size_(o.size_), hidden_(o.hidden_) {
  std::memcpy(inline_, o.inline_, sizeof inline_);
  // The copied Spill shares the owned deque, so item pointers into it stay valid in both copies.
  if (o.spill_) spill_ = std::make_unique<Spill>(*o.spill_);
}

Expected& Expected::operator=(const Expected& o) {
  // The early return matters: on self-assignment memcpy would get overlapping buffers.
  if (this == &o) return *this;
  size_ = o.size_;
  hidden_ = o.hidden_;
  std::memcpy(inline_, o.inline_, sizeof inline_);
  spill_ = o.spill_ ? std::make_unique<Spill>(*o.spill_) : nullptr;
  return *this;
}

// Repeats of one parser's text are dropped here; equal texts of different parsers are
// dropped when the error is rendered.
bool Expected::contains(const std::string* text) const {
  // Compares addresses, not characters, which keeps the check cheap while errors merge.
  for (size_t i = 0; i < size_; ++i)
    if (item(i) == text) return true;
  return false;
}

void Expected::addMore(const std::string* text) {
  if (text->empty()) {
    hidden_ = true;
    return;
  }
  if (contains(text)) return;
  spill().more.push_back(text);  // add has filled the inline items
  ++size_;
}

void Expected::append(const Expected& later) {
  hidden_ = hidden_ || later.hidden_;
  // Going through add keeps arrival order and drops pointers already held.
  for (size_t i = 0; i < later.size_; ++i) add(later.item(i));
  if (later.spill_ && later.spill_->owned) detach();  // some texts live only as long as later
}

void Expected::detach() {
  if (size_ == 0) return;
  // A deque, because push_back leaves earlier elements where they are; the addresses stored in the
  // slots must survive later additions.
  auto texts = std::make_shared<std::deque<std::string>>();
  for (size_t i = 0; i < size_; ++i) {
    const std::string*& at = slot(i);
    texts->push_back(*at);
    at = &texts->back();
  }
  // Assigned last: an earlier owned deque may hold the strings being copied above, and this can
  // free it.
  spill().owned = std::move(texts);
}

// ---- errors ----

void ParseError::relabel(const std::string* text) {
  // Only the expected items change; position, unexpected and plain messages stay. An empty label
  // leaves no item but sets hidden_.
  expected.clear();
  expected.add(text);
}

namespace {
// Three items give "a, b or c", two give "a or b", one stands alone.
std::string joinWithOr(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += (i + 1 == items.size()) ? " or " : ", ";
    out += items[i];
  }
  return out;
}
}  // namespace

std::string render(const ParseError& e, std::string_view source) {
  std::string out;
  if (!source.empty()) {
    out += '"';
    out += source;
    out += "\" ";
  }
  out += "(line " + std::to_string(e.pos.line) + ", column " + std::to_string(e.pos.column) + "):";
  if (e.empty()) return out + "unknown parse error";
  if (e.unexpected != kNoUnexpected) {
    out += "\nunexpected ";
    if (e.unexpected == kEndOfInput) {
      out += "end of input";
    } else {
      const char c = static_cast<char>(e.unexpected);
      out += ModQuote::quoted(std::string_view(&c, 1));
    }
  }
  std::vector<std::string> items;
  for (size_t i = 0; i < e.expected.size(); ++i) {
    bool seen = false;
    for (const auto& item : items) seen = seen || item == e.expected[i];
    if (!seen) items.push_back(e.expected[i]);
  }
  if (!items.empty()) {
    out += "\nexpecting ";
    out += joinWithOr(items);
  }
  std::vector<std::string> plain;
  for (const auto& m : e.plain) {
    if (m.empty()) continue;
    bool seen = false;
    for (const auto& p : plain) seen = seen || p == m;
    if (!seen) plain.push_back(m);
  }
  if (!plain.empty()) {
    out += '\n';
    out += joinWithOr(plain);
  }
  return out;
}

// ---- characters ----

namespace {
class SatisfyImpl final : public Impl<char> {
 public:
  SatisfyImpl(CharTest test, std::string text) : test_(test), label_(std::move(text)) {}
  Reply<char> parse(const State& s) const override {
    // Fails without consuming, so choice may still try its next alternative here.
    if (s.atEnd() || !test_(*s.at)) return detail::failure<char>(false, ParseError::of(s, &label_));
    State next{s.at + 1, advance(s.pos, *s.at), s.ctx};
    return detail::success<char>(true, next, static_cast<char>(*s.at), ParseError::none(next.pos));
  }

 private:
  CharTest test_;
  std::string label_;
};

class CharImpl final : public Impl<char> {
 public:
  explicit CharImpl(char c)
      : c_(static_cast<unsigned char>(c)), label_(ModQuote::quoted(std::string(1, c))) {}
  Reply<char> parse(const State& s) const override {
    if (s.atEnd() || *s.at != c_) return detail::failure<char>(false, ParseError::of(s, &label_));
    State next{s.at + 1, advance(s.pos, c_), s.ctx};
    return detail::success<char>(true, next, static_cast<char>(c_), ParseError::none(next.pos));
  }

 private:
  unsigned char c_;
  std::string label_;
};

class LiteralImpl final : public Impl<std::string> {
 public:
  explicit LiteralImpl(std::string s) : text_(std::move(s)), label_(ModQuote::quoted(text_)) {}
  Reply<std::string> parse(const State& s) const override {
    const auto* p = s.at;
    const auto* end = s.ctx->end;
    Pos pos = s.pos;
    for (size_t i = 0; i < text_.size(); ++i, ++p) {
      if (p == end || *p != static_cast<unsigned char>(text_[i])) {
        // The position is the start but the unexpected byte is the mismatching one: "let" against
        // "lex" fails at i = 2, consumed, naming x at the column of l.
        ParseError e{s.pos, p == end ? kEndOfInput : *p, {}, {}};
        e.expected.add(&label_);
        return detail::failure<std::string>(i > 0, std::move(e));
      }
      pos = advance(pos, *p);
    }
    State next{p, pos, s.ctx};
    return detail::success<std::string>(true, next, text_, ParseError::none(pos));
  }

 private:
  std::string text_;
  std::string label_;
};

// Blanks in one loop, without a call and a reply per character: the same outcomes as
// skipMany(blank()).
class BlanksImpl final : public Impl<Unit> {
 public:
  BlanksImpl() : label_("space") {}
  Reply<Unit> parse(const State& s) const override {
    State st = s;
    while (!st.atEnd() && isBlank(*st.at)) {
      st.pos = advance(st.pos, *st.at);
      ++st.at;
    }
    // Success still carries "space" at the stopping point, so a following parser that fails there
    // without consuming lists it too.
    return detail::success<Unit>(st.at != s.at, st, Unit{}, ParseError::of(st, &label_));
  }

 private:
  std::string label_;
};
}  // namespace

Parser<char> satisfy(CharTest test, std::string labelText) {
  return Parser<char>(std::make_shared<const SatisfyImpl>(test, std::move(labelText)));
}
Parser<char> character(char c) { return Parser<char>(std::make_shared<const CharImpl>(c)); }
Parser<char> blank() { return satisfy(isBlank, "space"); }
Parser<char> letter() {
  static const auto p = satisfy(isLetter, "letter");  // one label text for every use
  return p;
}
Parser<char> digit() {
  static const auto p = satisfy(isDigit, "digit");
  return p;
}
Parser<char> letterOrDigit() {
  static const auto p = satisfy(isLetterOrDigit, "letter or digit");
  return p;
}
Parser<std::string> literal(std::string s) {
  return Parser<std::string>(std::make_shared<const LiteralImpl>(std::move(s)));
}
Parser<Unit> blanks() {
  // one "space" text for every use
  if constexpr (ModFastPaths::enabled) {
    static const Parser<Unit> p(std::make_shared<const BlanksImpl>());
    return p;
  } else {
    static const Parser<Unit> p = skipMany(blank());
    return p;
  }
}

Parser<std::string> manyChars(Parser<char> p) {
  return detail::repeated<std::string>(std::move(p), [](std::string& text, char c) { text.push_back(c); });
}

Parser<std::string> many1Chars(Parser<char> p) {
  return seq([](char c, std::string rest) { return std::string(1, c) + rest; }, p, manyChars(p));
}

// ---- stack ----

const char* stackLimitOfThisThread() {
  // How much of a main-thread stack is trusted when its limit is unlimited or unknown: it
  // grows on demand, is reported as the whole gap below it, and an address-space limit can
  // stop it well short of that.
  constexpr size_t kMainStackTrusted = size_t(8) << 20;
  char here;
  uintptr_t top = reinterpret_cast<uintptr_t>(&here);
  size_t size = 0;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* base = nullptr;
    pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    top = reinterpret_cast<uintptr_t>(base) + size;
  }
  if (size == 0 || ::gettid() == ::getpid()) {
    rlimit rl{};
    const bool limited = ::getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY;
    const size_t trusted = limited ? static_cast<size_t>(rl.rlim_cur) : kMainStackTrusted;
    if (size == 0 || size > trusted) size = trusted;
  }
  // Leave room below the limit for the deepest frames of one level and for unwinding.
  const size_t reserve = size / 8 < (size_t(1) << 20) ? size / 8 : (size_t(1) << 20);
  return reinterpret_cast<const char*>(top - size + reserve);
}

namespace detail {
void checkStack(const State& s) {
  // The address of a local stands for the current depth. The limit belongs to the thread that
  // called run, so parsing must stay on that thread.
  char probe;
  if (s.ctx->stackLimit != nullptr && &probe < s.ctx->stackLimit)
    ModFatal::raise("the program is nested too deeply");
}
}  // namespace detail

}  // namespace ModParse
