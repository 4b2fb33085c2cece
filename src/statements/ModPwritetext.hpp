#pragma once
// The text statement: writes a literal in its quoted form; the only maker of StrVal.
#include <string>

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPwritetext {

inline constexpr const char* mywritetext = "text";

// The characters a literal may hold.
ModParse::Parser<char> textchar();
// pwritetext -> try("text") blanks '"' { textchar } '"' blanks
ModParse::Parser<ModEnvironment::Eval> pwritetext();
// Writes quoted(s) and a line feed; yields StrVal s.
ModEnvironment::Eval writetext(std::string s);

}  // namespace ModPwritetext
