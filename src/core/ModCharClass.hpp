#pragma once
// The character classes of the language, over byte codes 0 to 255: the Unicode classes
// restricted to those codes, but for digit, which is the ASCII digits alone.
namespace ModCharClass {

// TAB, LF, VT, FF, CR, space and the no-break space (160); 133 is not one.
constexpr bool isBlank(unsigned char c) { return (c >= 9 && c <= 13) || c == 32 || c == 160; }

constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// 215 and 247 (the multiplication and division signs) are not letters.
constexpr bool isLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 170 || c == 181 || c == 186 ||
         (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
}

// Letters and numbers: also the superscripts one to three and the vulgar fractions.
constexpr bool isLetterOrDigit(unsigned char c) {
  return isLetter(c) || isDigit(c) || c == 178 || c == 179 || c == 185 || (c >= 188 && c <= 190);
}

}  // namespace ModCharClass
