/*
 * Escapes bytes one at a time into the caller's string; two flags remember what the last escape
 * forbids next, even across chunks.
 */
#include "core/ModQuote.hpp"

namespace ModQuote {

namespace {
const char* const kLow[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",   "n",
                            "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                            "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
}

void Escaper::append(std::string& out, std::string_view chunk) {
  for (const char ch : chunk) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Byte 200 followed by '1' gives \200\&1; without the separator it would read as \2001.
    if ((guardDigit_ && c >= '0' && c <= '9') || (guardH_ && c == 'H')) out += "\\&";
    guardDigit_ = guardH_ = false;
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c >= 32 && c <= 126) {
      out.push_back(ch);
    } else if (c < 32) {
      out.push_back('\\');
      out += kLow[c];
      // Byte 14 then 'H' must come out as \SO\&H, since \SOH stands for byte 1.
      guardH_ = c == 14;
    } else if (c == 127) {
      out += "\\DEL";
    } else {
      out.push_back('\\');
      out += std::to_string(c);
      guardDigit_ = true;
    }
  }
}

void appendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  // A fresh Escaper per string, so no guard is left over from an earlier one.
  Escaper().append(out, s);
  out.push_back('"');
}

std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  appendQuoted(out, s);
  return out;
}

}  // namespace ModQuote
