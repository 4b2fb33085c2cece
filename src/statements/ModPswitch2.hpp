#pragma once
// The multi-way choice: dupa (selector) alege { cazul v, ...: statement; ... }.
#include <vector>

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPswitch2 {

struct Branch {
  std::vector<ModEnvironment::Eval> values;
  ModEnvironment::Eval statement;
};

// pswitch2 s c -> try("dupa") blanks "(" blanks c blanks ")" blanks "alege" blanks "{" blanks
//                 { try("cazul") blanks (c blanks ("," | ":") blanks)+ s blanks ";" blanks } blanks "}"
//                 blanks
ModParse::Parser<ModEnvironment::Eval> pswitch2(ModParse::Parser<ModEnvironment::Eval> statement,
                                                ModParse::Parser<ModEnvironment::Eval> condition);
// Every branch in turn, the value of the last one.
ModEnvironment::Eval cazuri(ModEnvironment::Eval selector, std::vector<Branch> branches);

}  // namespace ModPswitch2
