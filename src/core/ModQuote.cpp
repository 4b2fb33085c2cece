#include "core/ModQuote.hpp"

namespace ModQuote {

namespace {
const char* const kLow[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",  "n",
                            "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                            "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
}

void appendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool more = i + 1 < s.size();
    const char next = more ? s[i + 1] : '\0';
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c >= 32 && c <= 126) {
      out.push_back(static_cast<char>(c));
    } else if (c < 32) {
      out.push_back('\\');
      out += kLow[c];
      if (c == 14 && more && next == 'H') out += "\\&";  // \SO then H must not read as \SOH
    } else if (c == 127) {
      out += "\\DEL";
    } else {
      out.push_back('\\');
      out += std::to_string(c);
      if (more && next >= '0' && next <= '9') out += "\\&";  // keeps the code apart from a digit
    }
  }
  out.push_back('"');
}

std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  appendQuoted(out, s);
  return out;
}

}  // namespace ModQuote
