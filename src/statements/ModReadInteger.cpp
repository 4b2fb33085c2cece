#include "statements/ModReadInteger.hpp"

#include <string>

#include "core/ModCharClass.hpp"
#include "core/ModQuote.hpp"

namespace ModReadInteger {

using ModCharClass::isBlank;
using ModCharClass::isDigit;

namespace {

bool isOctal(unsigned char c) { return c >= '0' && c <= '7'; }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A minus directly followed by one of these would be part of a longer operator token.
bool isOperator(unsigned char c) {
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '*':
    case '+':
    case '.':
    case '/':
    case '<':
    case '=':
    case '>':
    case '?':
    case '\\':
    case '^':
    case '|':
    case ':':
    case '-':
    case '~':
    case '@':
      return true;
    default:
      return false;
  }
}

// A read position over a line it does not own. at may look past the end, so lookahead needs no
// length check; atEnd tells a real zero byte from the end. advance checks nothing, so callers move
// only over bytes they have seen.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool atEnd() const { return i_ >= s_.size(); }
  // The byte at offset k from the cursor, or 0 past the end (0 is never part of a token).
  unsigned char at(size_t k = 0) const {
    return i_ + k < s_.size() ? static_cast<unsigned char>(s_[i_ + k]) : 0;
  }
  void advance(size_t k = 1) { i_ += k; }
  size_t pos() const { return i_; }
  void skipBlanks() {
    while (!atEnd() && isBlank(at())) ++i_;
  }
  template <class Pred>
  size_t skipWhile(Pred pred) {
    const size_t start = i_;
    while (!atEnd() && pred(at())) ++i_;
    return i_ - start;
  }
  std::string_view slice(size_t from, size_t to) const { return s_.substr(from, to - from); }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

std::string shown(std::string_view line) {
  constexpr size_t kShown = 100;
  if (line.size() <= kShown) return ModQuote::quoted(line);
  // The dots go outside the quotes, apart from the quoted input.
  return ModQuote::quoted(line.substr(0, kShown)) + "...";
}

}  // namespace

// out starts as Rejected, so each early return refuses the line. Its other fields may be half
// filled by then and count only for Kind::Ok.
Parsed parse(std::string_view line) {
  Parsed out;
  Cursor c(line);
  // Prefix tokens: any mix of "(" and "-"; only the count of "(" matters for the suffix.
  uint64_t open = 0;
  for (;;) {
    c.skipBlanks();
    if (c.at() == '(') {
      ++open;
      c.advance();
    } else if (c.at() == '-') {
      // --5 is refused because the second minus makes a longer operator, while - -5 and -(-5) pass
      // and give 5.
      if (isOperator(c.at(1))) return out;
      out.negative = !out.negative;
      c.advance();
    } else {
      break;
    }
  }

  if (c.atEnd() || !isDigit(c.at())) return out;
  int base = 10;
  size_t digitsFrom = c.pos();
  bool negativeExponent = false;
  const unsigned char prefix = c.at(1);
  // The prefix counts only with a valid digit after it. 0x1F gives the digits 1F, or 31; in 0xg
  // just the 0 is taken as decimal, and the leftover x gets the line refused at the end. A plain
  // leading zero means nothing: 010 is ten.
  if (c.at() == '0' && (prefix == 'x' || prefix == 'X') && isHex(c.at(2))) {
    base = 16;
    c.advance(2);
    digitsFrom = c.pos();
    c.skipWhile(isHex);
  } else if (c.at() == '0' && (prefix == 'o' || prefix == 'O') && isOctal(c.at(2))) {
    base = 8;
    c.advance(2);
    digitsFrom = c.pos();
    c.skipWhile(isOctal);
  } else {
    c.skipWhile(isDigit);
  }
  const size_t digitsTo = c.pos();
  const bool allZero = c.slice(digitsFrom, digitsTo).find_first_not_of('0') == std::string_view::npos;

  if (base == 10 && (c.at() == 'e' || c.at() == 'E')) {
    const unsigned char sign = c.at(1);
    const size_t signLen = (sign == '+' || sign == '-') ? 1 : 0;
    // An e without digits is not consumed, so 12e is refused later as trailing text.
    if (isDigit(c.at(1 + signLen))) {
      c.advance(1 + signLen);
      // Saturates just above the limit, so any number of exponent digits is fine.
      uint64_t e = 0;
      c.skipWhile([&](unsigned char d) {
        if (!isDigit(d)) return false;
        // Once e is above the limit, further digits are consumed but not added. The largest value
        // reached is 10 * 10000000 + 9, far from overflow.
        if (e <= kMaxExponent) e = e * 10 + (d - '0');
        return true;
      });
      // 5e-0 is accepted as 5, but 5e-2 is refused, and so is 0e-2, because this flag is checked
      // before the zero case.
      if (sign == '-' && e != 0) negativeExponent = true;
      out.exponent = sign == '-' ? 0 : e;
    }
  }

  for (;;) {
    c.skipBlanks();
    if (c.at() != ')') break;
    // A closing parenthesis needs an open one; those still open after the loop are caught below.
    if (open == 0) return out;
    --open;
    c.advance();
  }
  if (!c.atEnd() || open != 0 || negativeExponent) return out;

  // Zero comes before the limit check, so 0e99999999 is plain 0 and not TooLarge.
  if (allZero) {
    out.exponent = 0;
  } else if (out.exponent > kMaxExponent) {
    out.kind = Parsed::Kind::TooLarge;
    return out;
  }
  // mpz_set_str wants a terminated string; the run holds only valid digits of its base.
  const std::string digits(c.slice(digitsFrom, digitsTo));
  // The base is given explicitly and digitsFrom already lies past any 0x or 0o.
  out.mantissa.set_str(digits, base);
  out.kind = Parsed::Kind::Ok;
  return out;
}

mpz_class value(const Parsed& p) {
  mpz_class r = p.mantissa;
  if (p.exponent != 0) {
    mpz_class power;
    // Parsed exponents are at most kMaxExponent here, which fits an unsigned long. For -12e3, 12 *
    // 1000 gives 12000, and the sign is applied last.
    mpz_ui_pow_ui(power.get_mpz_t(), 10, p.exponent);
    r *= power;
  }
  if (p.negative) r = -r;
  return r;
}

std::string rejectedMessage(std::string_view line) { return "input line is not an integer: " + shown(line); }

std::string tooLargeMessage(std::string_view line) {
  return "input line asks for an integer with a decimal exponent above the limit of " +
         std::to_string(kMaxExponent) + ": " + shown(line);
}

}  // namespace ModReadInteger
