#pragma once
// The identifier: a letter, then letters, digits and "_". No blanks skipped.
#include <string>

#include "core/ModParse.hpp"

namespace ModPdeclnume {

// pdeclnume -> letter { letterOrDigit | "_" }   (labelled)
ModParse::Parser<std::string> pdeclnume();

// The name's characters after its first letter (shared by the parsers that read names).
ModParse::Parser<std::string> nameRest();

}  // namespace ModPdeclnume
