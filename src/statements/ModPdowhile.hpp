#pragma once
// The executa loop: executa statement atat cat (condition); the body runs while the
// condition is not 0, tested before every pass.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPdowhile {

// pdowhile s c -> try("executa") blanks s blanks "atat" blanks "cat" blanks "(" blanks c blanks ")" blanks
ModParse::Parser<ModEnvironment::Eval> pdowhile(ModParse::Parser<ModEnvironment::Eval> statement,
                                                ModParse::Parser<ModEnvironment::Eval> condition);
ModEnvironment::Eval dowhile(ModEnvironment::Eval body, ModEnvironment::Eval condition);

}  // namespace ModPdowhile
