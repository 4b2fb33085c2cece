#pragma once
// The read statement: citeste name, or citeste name[index] into an existing element.
#include <string>

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPread {

inline constexpr const char* myread7 = "citeste";

// pread c -> try("citeste") blanks letter {letterOrDigit | "_"} blanks ("[" c blanks "]" blanks | )
ModParse::Parser<ModEnvironment::Eval> pread(ModParse::Parser<ModEnvironment::Eval> condition,
                                             ModEnvironment::Symbols& symbols);
// Reads a line into a variable (created when absent).
ModEnvironment::Eval reade(ModEnvironment::Key key);
// Reads a line into an existing element; fails "Variabila indexata nedefinita (3) :" + name.
ModEnvironment::Eval readvindex(ModStore::VectorName vector, std::string name, ModEnvironment::Eval index);
// The assignment of a read, as for fie.
ModEnvironment::Eval attrib2(ModEnvironment::Key key, ModEnvironment::Eval e);

// The integer of an input line, converted when first needed.
ModEnvironment::Integer lineInteger(std::string line);

}  // namespace ModPread
