#include "statements/ModPread.hpp"

#include "expressions/ModPdeclnume.hpp"
#include "statements/ModPlet.hpp"
#include "statements/ModReadInteger.hpp"

namespace ModPread {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
// Runs when a pending integer is needed and parses the line again, since only its text was kept.
// It relies on ModFatal::raise not returning: otherwise TooLarge would run on into Rejected.
mpz_class convert(const std::string& line) {
  const auto p = ModReadInteger::parse(line);
  switch (p.kind) {
    case ModReadInteger::Parsed::Kind::Ok:
      return ModReadInteger::value(p);
    case ModReadInteger::Parsed::Kind::TooLarge:
      ModFatal::raise(ModReadInteger::tooLargeMessage(line));
    case ModReadInteger::Parsed::Kind::Rejected:
      break;
  }
  ModFatal::raise(ModReadInteger::rejectedMessage(line));
}

std::string readLine(Ctx& ctx) {
  std::string line;
  if (!ctx.console.readLine(line)) ModFatal::raise("<stdin>: hGetLine: end of file");
  return line;
}

constexpr const char* mylabel = "Instructiune de citire.";
}  // namespace

Integer lineInteger(std::string line) {
  if constexpr (ModFastPaths::enabled) {
    // A short line that converts cheaply is converted now, so that sums of reads compute at
    // once instead of building pending chains; invisible, since only a line that cannot fail
    // is. Anything else waits until the integer is needed.
    if (line.size() <= 64) {
      const auto p = ModReadInteger::parse(line);
      if (p.kind == ModReadInteger::Parsed::Kind::Ok && p.exponent <= 64)
        return Integer::of(ModReadInteger::value(p));
    }
  }
  return Integer::pending(convert, std::move(line));
}

Eval attrib2(Key key, Eval e) { return ModPlet::attrib2(std::move(key), std::move(e)); }

Eval reade(Key key) {
  return action([key = std::move(key)](Ctx& ctx) {
    return ModPlet::assign(ctx, key, IntVal(lineInteger(readLine(ctx))));
  });
}

Eval readvindex(ModStore::VectorName vector, std::string name, Eval index) {
  return action([vector, name = std::move(name), index](Ctx& ctx) {
    const Value x = evaluate(index, ctx);
    const Key key = Key::element(ctx.store.symbols(), vector, x);
    // The element must exist before the line is read, so a failure here leaves the input line
    // unread.
    if (tack(ctx, key) == nullptr) fail("Variabila indexata nedefinita (3) :" + name);
    return ModPlet::assign(ctx, key, IntVal(lineInteger(readLine(ctx))));
  });
}

Parser<Eval> pread(Parser<Eval> condition, Symbols& symbols) {
  const auto name = backtrack(literal(myread7)) >> blanks() >> ModPdeclnume::name(letter()) << blanks();
  // no index (a null action): the target is a variable
  const auto index =
      choice(literal("[") >> condition << blanks() << literal("]") << blanks(), succeed(Eval()));
  return label(seq(
                   [&symbols](std::string n, Eval i) {
                     if (!i) return reade(Key::variable(symbols, n));
                     return readvindex(ModStore::vectorName(symbols, n), n, std::move(i));
                   },
                   name, index),
               mylabel);
}

}  // namespace ModPread
