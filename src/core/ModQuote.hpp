#pragma once
// The quoted-literal form of a byte string: double quotes, with escapes for the quote,
// the backslash, control characters and codes above 126.
#include <string>
#include <string_view>

namespace ModQuote {

std::string quoted(std::string_view s);
void appendQuoted(std::string& out, std::string_view s);

}  // namespace ModQuote
