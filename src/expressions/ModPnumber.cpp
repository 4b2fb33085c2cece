#include "expressions/ModPnumber.hpp"

namespace ModPnumber {

using namespace ModParse;
using namespace ModEnvironment;

Eval con(Integer n) { return std::make_shared<const Constant>(IntVal(std::move(n))); }

namespace {
constexpr const char* mylabel = "Number expected.";
}  // namespace

Parser<Eval> pnumber() {
  const auto digits = many1Chars(digit()) << blanks();
  return label(seq([](std::string n) { return con(Integer::fromDecimal(n)); }, digits), mylabel);
}

}  // namespace ModPnumber
