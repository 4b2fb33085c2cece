#pragma once
// The quoted-literal form of a byte string: double quotes, with escapes for the quote,
// the backslash, control characters and codes above 126.
#include <string>
#include <string_view>

namespace ModQuote {

std::string quoted(std::string_view s);
void appendQuoted(std::string& out, std::string_view s);

// The escapes of a text that arrives in chunks (the opening and closing quotes are the
// caller's): a separator that depends on the next character is written once it arrives.
class Escaper {
 public:
  void append(std::string& out, std::string_view chunk);

 private:
  bool guardDigit_ = false;  // after a decimal escape: a digit must not run into it
  bool guardH_ = false;      // after \SO: an H must not make it \SOH
};

}  // namespace ModQuote
