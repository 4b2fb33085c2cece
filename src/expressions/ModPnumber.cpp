/*
 * Turns a run of decimal digits into a constant action while parsing; a sign is not part of the
 * literal.
 */
#include "expressions/ModPnumber.hpp"

namespace ModPnumber {

using namespace ModParse;
using namespace ModEnvironment;

Eval con(Integer n) { return std::make_shared<const Constant>(IntVal(std::move(n))); }

Parser<Eval> pnumber() {
  return label(seq([](std::string digits, Unit) { return con(Integer::fromDecimal(digits)); },
                   many1Chars(digit()), blanks()),
               "Number expected.");
}

}  // namespace ModPnumber
