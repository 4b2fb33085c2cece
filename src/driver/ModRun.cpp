#include "driver/ModRun.hpp"

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"
#include "statements/ModPcommand.hpp"

namespace ModRun {

using namespace ModEnvironment;

class OutcomeLine::Rep {
 public:
  Rep(std::shared_ptr<Symbols> s, ModEnvironment::Outcome o) : symbols(std::move(s)), outcome(std::move(o)) {}
  std::shared_ptr<Symbols> symbols;
  ModEnvironment::Outcome outcome;
};

OutcomeLine::OutcomeLine(std::unique_ptr<Rep> rep) : rep_(std::move(rep)) {}
OutcomeLine::OutcomeLine(OutcomeLine&&) noexcept = default;
OutcomeLine::~OutcomeLine() = default;

namespace {
// A quoted literal written as its parts become known.
class QuotedOut {
 public:
  // The opening quote goes out on construction, so the object must be created only after the text
  // before it has been put; the closing quote needs an explicit close().
  explicit QuotedOut(ModConsole::Console& console) : console_(console) { console_.put('"'); }
  void add(std::string_view part) {
    buf_.clear();
    escaper_.append(buf_, part);
    console_.put(buf_);
  }
  void close() { console_.put('"'); }

 private:
  ModConsole::Console& console_;
  ModQuote::Escaper escaper_;
  std::string buf_;
};

// The key's base is known; a pending index is computed only when reached.
void addKey(QuotedOut& q, const Key& key, const Symbols& symbols) {
  q.add(key.knownPart(symbols));
  std::string suffix;
  key.appendSuffix(suffix);
  q.add(suffix);
}
}  // namespace

// Produced left to right; each pending integer or key is computed when reached.
void OutcomeLine::writeLine(ModConsole::Console& console) const {
  auto& o = rep_->outcome;
  const Symbols& symbols = *rep_->symbols;
  console.put("((");
  if (o.failed) {
    console.put("Left ");
    console.put(quoted(o.message));
  } else {
    console.put("Right ");
    console.put(display(o.value));
  }
  console.put(",[");
  bool first = true;
  for (const auto& line : o.log.lines()) {
    if (!first) console.put(',');
    first = false;
    QuotedOut q(console);
    q.add(" ");
    addKey(q, line.key, symbols);
    q.add("=");
    q.add(display(line.value));
    q.close();
  }
  console.put("]),fromList [");
  first = true;
  for (const auto& entry : o.store.ordered()) {
    if (!first) console.put(',');
    first = false;
    console.put('(');
    QuotedOut q(console);
    addKey(q, entry.key, symbols);
    q.close();
    console.put(',');
    console.put(display(entry.value));
    console.put(')');
  }
  console.put("])");
  console.endLine();
}

OutcomeLine run(Grammar grammar, std::string_view text, bool keepLog, ModConsole::Console& console) {
  auto symbols = std::make_shared<Symbols>();
  const auto parsed = ModParse::run(grammar(*symbols), text);
  if (!parsed.ok) ModFatal::raise(ModParse::render(parsed.error));
  auto outcome = runEvalIO(Env{}, Store(symbols), parsed.value, keepLog, console);
  return OutcomeLine(std::make_unique<OutcomeLine::Rep>(std::move(symbols), std::move(outcome)));
}

OutcomeLine runpcommand(std::string_view text, bool keepLog, ModConsole::Console& console) {
  return run(ModPcommand::ppcommand, text, keepLog, console);
}

}  // namespace ModRun
