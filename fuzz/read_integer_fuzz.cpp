// Fuzz target for the input-line integer conversion. Besides not crashing, it checks the result
// against a second, token-list based reading of the line and against rewrites whose effect is known.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "statements/ModReadInteger.hpp"

namespace {

using ModReadInteger::Parsed;
using Kind = Parsed::Kind;

constexpr uint64_t kSmallExponent = 2000;  // values above this are not built, to keep runs fast

// Aborts in every build, unlike assert, which NDEBUG would remove.
void check(bool ok) {
  if (!ok) std::abort();
}

// An independent reading: first split the line into tokens, then match the token list.
struct Oracle {
  // Starts as Rejected, so each early return in oracle() is a rejection, even with digits already
  // filled in.
  Kind kind = Kind::Rejected;
  bool negative = false;
  std::string digits;  // the numeral's digits, without prefix
  int base = 10;
  bool zeroMantissa = false;
  std::string exponentDigits;
  bool exponentMinus = false;
};

// The parameter is unsigned so that byte 0xA0 compares as 160; as a signed char it would be
// negative and never match.
bool blank(unsigned char c) {
  return c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 32 || c == 160;
}
bool inSet(unsigned char c, std::string_view set) { return set.find(static_cast<char>(c)) != set.npos; }
constexpr std::string_view kDec = "0123456789";
constexpr std::string_view kHex = "0123456789abcdefABCDEF";
constexpr std::string_view kOct = "01234567";
constexpr std::string_view kOps = "!#$%&*+./<=>?\\^|:-~@";

Oracle oracle(std::string_view s) {
  Oracle o;
  enum Tok { Open, Close, Minus, Num };
  std::vector<Tok> toks;
  size_t i = 0;
  auto run = [&](size_t from, std::string_view set) {
    size_t j = from;
    while (j < s.size() && inSet(s[j], set)) ++j;
    return j;
  };
  while (i < s.size()) {
    const unsigned char c = s[i];
    if (blank(c)) {
      ++i;
    } else if (c == '(') {
      toks.push_back(Open), ++i;
    } else if (c == ')') {
      toks.push_back(Close), ++i;
    } else if (c == '-') {
      // A minus directly before another operator character rejects the line: "--5" is refused,
      // while "- -5" passes as two minuses and reads as 5.
      if (i + 1 < s.size() && inSet(s[i + 1], kOps)) return o;
      toks.push_back(Minus), ++i;
    } else if (inSet(c, kDec)) {
      if (!o.digits.empty() || o.base != 10) return o;  // a second numeral
      // A prefix counts only with a digit of its base behind it. "0x" alone reads as the numeral
      // 0, and the x left over then rejects the line.
      const bool hex =
          c == '0' && i + 2 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') && inSet(s[i + 2], kHex);
      const bool oct =
          c == '0' && i + 2 < s.size() && (s[i + 1] == 'o' || s[i + 1] == 'O') && inSet(s[i + 2], kOct);
      if (hex || oct) {
        o.base = hex ? 16 : 8;
        const size_t end = run(i + 2, hex ? kHex : kOct);
        o.digits = s.substr(i + 2, end - i - 2);
        i = end;
      } else {
        const size_t end = run(i, kDec);
        o.digits = s.substr(i, end - i);
        i = end;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
          size_t j = i + 1;
          const bool sign = j < s.size() && (s[j] == '+' || s[j] == '-');
          if (sign) ++j;
          const size_t expEnd = run(j, kDec);
          // Without a digit after the e (and its optional sign), i stays on the e, which the next
          // round rejects: "1e+" is no numeral.
          if (expEnd > j) {
            o.exponentMinus = sign && s[i + 1] == '-';
            o.exponentDigits = s.substr(j, expEnd - j);
            i = expEnd;
          }
        }
      }
      toks.push_back(Num);
    } else {
      return o;
    }
  }
  // Match: a prefix of "(" and "-", one numeral, then as many ")" as there were "(".
  size_t k = 0, opens = 0, minuses = 0;
  // Parentheses and minuses may mix in any order here: "-(-5)" counts one "(" and two minuses.
  for (; k < toks.size() && (toks[k] == Open || toks[k] == Minus); ++k) (toks[k] == Open ? opens : minuses)++;
  if (k == toks.size() || toks[k] != Num) return o;
  ++k;
  size_t closes = 0;
  for (; k < toks.size() && toks[k] == Close; ++k) ++closes;
  if (k != toks.size() || closes != opens) return o;

  o.zeroMantissa = o.digits.find_first_not_of('0') == std::string::npos;
  // Leading zeros are skipped so that only significant digits are measured: "1e0000000005" has
  // one. An empty or all-zero exponent leaves sig empty.
  const size_t nz = o.exponentDigits.find_first_not_of('0');
  const std::string_view sig = nz == std::string::npos ? "" : std::string_view(o.exponentDigits).substr(nz);
  // A negative exponent passes only when it is zero: "5e-0" is 5, but "5e-1" and even "0e-1" are
  // rejected.
  if (o.exponentMinus && !sig.empty()) return o;
  o.negative = minuses % 2 == 1;
  // More than eight significant digits count as too large without conversion, so stoull cannot
  // overflow. A zero mantissa is exempt, as 0 times any power of ten is 0.
  const bool tooLarge =
      !o.exponentMinus && !o.zeroMantissa &&
      (sig.size() > 8 || (!sig.empty() && std::stoull(std::string(sig)) > ModReadInteger::kMaxExponent));
  o.kind = tooLarge ? Kind::TooLarge : Kind::Ok;
  // Cleared digits stand for exponent 0 in the comparison with the parsed result.
  if (o.exponentMinus || o.zeroMantissa) o.exponentDigits.clear();
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const Parsed p = ModReadInteger::parse(line);

  const Oracle o = oracle(line);
  check(p.kind == o.kind);
  check(ModReadInteger::rejectedMessage(line).size() < 600);
  check(ModReadInteger::tooLargeMessage(line).size() < 700);

  const Parsed wrapped = ModReadInteger::parse("( " + line + " )");
  // The space matters: a minus touching an operator at the start of the line would be rejected,
  // and the kinds would differ.
  const Parsed negated = ModReadInteger::parse("- " + line);
  const Parsed padded = ModReadInteger::parse("\xA0" + line + "\r");
  check(wrapped.kind == p.kind && negated.kind == p.kind && padded.kind == p.kind);
  // No accepted line may survive a trailing x, not even "0", which becomes a prefix without
  // digits.
  check(ModReadInteger::parse(line + "x").kind == Kind::Rejected);
  if (p.kind != Kind::Ok) return 0;

  check(p.mantissa == mpz_class(o.digits, o.base));
  check(p.exponent == (o.exponentDigits.empty() ? 0 : std::stoull(o.exponentDigits)));
  check(p.negative == o.negative);
  check(p.exponent == 0 || p.mantissa != 0);
  if (p.exponent > kSmallExponent) return 0;

  // Up to 2000 single multiplications by ten give the expected value, which must also hold for the
  // rewritten lines, with the sign flipped for the negated one.
  const mpz_class v = ModReadInteger::value(p);
  mpz_class expected = p.mantissa;
  for (uint64_t e = 0; e < p.exponent; ++e) expected *= 10;
  check(v == (p.negative ? -expected : expected));
  check(ModReadInteger::value(wrapped) == v);
  check(ModReadInteger::value(negated) == -v);
  check(ModReadInteger::value(padded) == v);
  return 0;
}
