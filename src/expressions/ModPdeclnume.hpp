#pragma once
// The identifier: a letter, then letters, digits and "_". No blanks skipped.
#include <string>

#include "core/ModParse.hpp"

namespace ModPdeclnume {

// pdeclnume -> letter { letterOrDigit | "_" }   (labelled)
ModParse::Parser<std::string> pdeclnume();

// A name: the letter that first reads, then letters, digits and "_" (shared by the parsers
// that read names).
ModParse::Parser<std::string> name(ModParse::Parser<char> first);

}  // namespace ModPdeclnume
