#include "statements/ModPwritetext.hpp"

namespace ModPwritetext {

using namespace ModParse;
using namespace ModEnvironment;

Parser<char> textchar() {
  std::vector<Parser<char>> alternatives{letterOrDigit()};
  // ',' and '$' stand twice, as they always have; the repeats accept nothing new
  for (char c : std::string("[]_\n:=- %,!?$.,@;$/*<>`")) alternatives.push_back(character(c));
  return choice(alternatives);
}

Eval writetext(std::string s) {
  const Value v = StrVal(s);
  // Value and quoted line are built once, with the action; each run just writes the line.
  return action([v, line = quoted(s)](Ctx& ctx) {
    ctx.console.writeLine(line);
    return v;
  });
}

Parser<Eval> pwritetext() {
  return seq(writetext, backtrack(literal(mywritetext)) >> blanks() >> character('"') >>
                            manyChars(textchar()) << character('"') << blanks());
}

}  // namespace ModPwritetext
