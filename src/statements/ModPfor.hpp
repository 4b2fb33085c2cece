#pragma once
// The for loop: pentru (init; condition; step) statement.
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPfor {

// pfor s c -> try("pentru") blanks "(" blanks psegvfor s blanks ";" blanks c blanks ";" blanks
//             psegvfor s blanks ")" blanks s blanks   (labelled)
ModParse::Parser<ModEnvironment::Eval> pfor(ModParse::Parser<ModEnvironment::Eval> statement,
                                            ModParse::Parser<ModEnvironment::Eval> condition);
// init once, then the while loop of the condition over body-then-step.
ModEnvironment::Eval forul(ModEnvironment::Eval init, ModEnvironment::Eval condition,
                           ModEnvironment::Eval step, ModEnvironment::Eval body);

}  // namespace ModPfor
