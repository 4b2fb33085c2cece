#pragma once
// The integer conversion of an input line: an optionally negated and parenthesised decimal
// (with exponent), hexadecimal or octal numeral, blanks allowed around every token.
#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ModReadInteger {

inline constexpr uint64_t kMaxExponent = 10'000'000;  // a larger decimal exponent is refused (the result
                                                      // would have more than ten million digits)
struct Parsed {
  enum class Kind { Ok, Rejected, TooLarge } kind = Kind::Rejected;
  bool negative = false;  // odd number of minus signs
  mpz_class mantissa;     // the numeral's digits' value (decimal, hex or octal); only filled for Ok
  uint64_t exponent = 0;  // decimal exponent (0 when none)
};

// Checks the whole line and reads its numeral; linear in the line's length, never builds the power of
// ten. A zero mantissa gives exponent 0 whatever its written exponent; a line that is not an accepted
// text is Rejected even when its exponent is also too large.
Parsed parse(std::string_view line);

// mantissa * 10^exponent, negated when negative. Only for Kind::Ok.
mpz_class value(const Parsed& p);

// Fatal messages for a refused line, showing it quoted (its first 100 characters, then "...").
std::string rejectedMessage(std::string_view line);  // e.g. "input line is not an integer: \"12abc\""
std::string tooLargeMessage(std::string_view line);  // says the exponent is above the limit, giving it

}  // namespace ModReadInteger
