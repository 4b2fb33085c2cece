#include "expressions/ModPdeclnume.hpp"

namespace ModPdeclnume {

using namespace ModParse;

namespace {
constexpr const char* mylabel = "Numele variabilei e format din litere si cifre, incepe cu litera..";
}  // namespace

Parser<std::string> name(Parser<char> first) {
  return seq([](char c, std::string rest) { return c + rest; }, first,
             manyChars(choice(letterOrDigit(), character('_'))));
}

Parser<std::string> pdeclnume() { return label(name(letter()), mylabel); }

}  // namespace ModPdeclnume
