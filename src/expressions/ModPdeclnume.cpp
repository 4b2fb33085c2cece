/*
 * Builds the name parsers from one letter and a tail that may be empty, so x and x_1 are both
 * whole names.
 */
#include "expressions/ModPdeclnume.hpp"

namespace ModPdeclnume {

using namespace ModParse;

Parser<std::string> nameRest() { return manyChars(choice(letterOrDigit(), character('_'))); }

Parser<std::string> pdeclnume() {
  return label(seq([](char first, std::string rest) { return first + rest; }, letter(), nameRest()),
               "Numele variabilei e format din litere si cifre, incepe cu litera..");
}

}  // namespace ModPdeclnume
