#pragma once
// The statement parser: the ordered choice of the twelve statement forms.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPcommand {

// pcommand s c -> pdowhile | pfor | prepeat | try(pif) | pwritetext | try(plet) | pletInd
//               | pwhile | psegv | pprinter | pread | pswitch2      (labelled "Comanda corecta.")
ModParse::Parser<ModEnvironment::Eval> pcommand(ModParse::Parser<ModEnvironment::Eval> statement,
                                                ModParse::Parser<ModEnvironment::Eval> condition);
// ppcommand -> pcommand ppcommand pparserLog
ModParse::Parser<ModEnvironment::Eval> ppcommand();

}  // namespace ModPcommand
