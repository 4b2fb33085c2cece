#pragma once
// The statement parser: the ordered choice of the twelve statement forms.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPcommand {

// pcommand s c -> pdowhile | pfor | prepeat | try(pif) | pwritetext | try(plet) | pletInd
//               | pwhile | psegv | pprinter | pread | pswitch2      (labelled "Comanda corecta.")
// The names the program's actions use are entered in symbols.
ModParse::Parser<ModEnvironment::Eval> pcommand(ModParse::Parser<ModEnvironment::Eval> statement,
                                                ModParse::Parser<ModEnvironment::Eval> condition,
                                                ModEnvironment::Symbols& symbols);
// ppcommand -> pcommand ppcommand pparserLog
// Built once per program, over the table its store will use; symbols must outlive every
// parse with it.
ModParse::Parser<ModEnvironment::Eval> ppcommand(ModEnvironment::Symbols& symbols);

}  // namespace ModPcommand
