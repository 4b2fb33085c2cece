#pragma once
// The for header's statement lists: statements separated by ",".
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPsegvfor {

// psegvfor s -> chainl1 s ("," blanks) blanks
ModParse::Parser<ModEnvironment::Eval> psegvfor(ModParse::Parser<ModEnvironment::Eval> statement);

}  // namespace ModPsegvfor
