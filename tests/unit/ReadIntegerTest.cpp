/*
 * Checks how one input line is read as an integer of any size: which spellings count, which are
 * refused and how the refusal is worded. parse only classifies the line as Ok, Rejected or
 * TooLarge and keeps sign, mantissa and exponent apart; value then combines the parts of an Ok
 * result into the number. Two tables drive the accepting and rejecting tests, and the remaining
 * tests look at the separate parts, the exponent limit, extremely deep or long lines and the
 * messages. The tests share nothing but these constant tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "statements/ModReadInteger.hpp"

namespace {

using ModReadInteger::kMaxExponent;
using ModReadInteger::parse;
using ModReadInteger::Parsed;
using Kind = ModReadInteger::Parsed::Kind;
using namespace std::string_literals;

// The expected value is decimal text rather than a machine integer, so that numbers beyond 64 bits
// can be listed too.
struct Accepted {
  std::string_view line;
  const char* value;  // decimal
};

// Each minus flips the sign, so "-(-(-7))" with three of them is -7 and "- -7" is 7. Prefixed
// digits follow their base: "0o17" is 8 + 7 = 15, and twenty hex F digits are 2^80 - 1. Leading
// zeros without a letter keep the number decimal, as in "007".
const Accepted kAccepted[] = {
    {"42", "42"},
    {" \t42 \t", "42"},
    {"42\r", "42"},  // a carriage return before the line feed is a blank
    {"\v\f\xA0 42\xA0", "42"},
    {"-7", "-7"},
    {"- 7", "-7"},
    {"(-7)", "-7"},
    {"-(7)", "-7"},
    {"( ( -7 ) )", "-7"},
    {"- -7", "7"},
    {"-(-(-7))", "-7"},
    {"-\t-\xA0-7", "-7"},
    {"((((1))))", "1"},
    {"-0", "0"},
    {"007", "7"},
    {"0", "0"},
    {"0x1F", "31"},
    {"0X1f", "31"},
    {"0x1e3", "483"},  // e is a hex digit, not an exponent
    {"0x0", "0"},
    {"0xFFFFFFFFFFFFFFFFFFFF", "1208925819614629174706175"},
    {"0o17", "15"},
    {"0O17", "15"},
    {"0o0", "0"},
    {"1e3", "1000"},
    {"1E+2", "100"},
    {"12e3", "12000"},
    {"1e0", "1"},
    {"1e-0", "1"},  // a minus on a zero exponent is no negative exponent
    {"1e-000", "1"},
    {"1e0003", "1000"},
    {"0e5", "0"},
    {"000e9", "0"},
    {"-(2e2)", "-200"},
    {"123456789012345678901234567890", "123456789012345678901234567890"},
    {"-123456789012345678901234567890", "-123456789012345678901234567890"},
};

TEST(ReadInteger, AcceptedLinesHaveTheirValues) {
  for (const auto& c : kAccepted) {
    const Parsed p = parse(c.line);
    // value is meaningful only for an Ok result, so the test stops here otherwise. The failure
    // text uses the quoted message, which makes blanks and control bytes in the line visible.
    ASSERT_EQ(p.kind, Kind::Ok) << ModReadInteger::rejectedMessage(c.line);
    EXPECT_EQ(ModReadInteger::value(p).get_str(), c.value) << c.line;
  }
}

struct RejectedGroup {
  const char* why;
  // Strings rather than C strings, since one of the lines contains a zero byte and would be cut
  // off there.
  std::vector<std::string> lines;
};

// Two minus signs need a blank or a parenthesis between them, so "--5" is refused while "- -7" is
// accepted above. A negative exponent is refused by its own digits, whatever the mantissa: "0e-1"
// fails but "1e-0" passes. In "0x5e+3" the e is a hex digit, which leaves the plus as a stray
// character. Byte \xA0 alone is a blank, but the pair \xC2\xA0 is not, because \xC2 is refused.
const RejectedGroup kRejected[] = {
    {"nothing to read", {"", " ", "\t\r", "\xA0"}},
    {"a plus sign", {"+5", "(+5)", "- +5"}},
    {"a minus glued to another operator",
     {"--5", "-+5", "-.5", "-!5", "-@5", "-~5", "-\\5", "-:5", "-|5", "-^5",  "-#5",
      "-$5", "-%5", "-&5", "-*5", "-/5", "-<5", "-=5",  "->5", "-?5", "(--5)"}},
    {"no numeral", {"-", "- ", "(", ")", "()", "(-)", "-()", "x"}},
    {"a fraction", {"1.0", "1.5", "5.", ".5", "0x1.8"}},
    {"a negative exponent, even for a whole value", {"1e-1", "1e-01", "0e-1", "2E-3", "100e-2"}},
    {"trailing characters", {"12abc", "12 34", "1 2", "5 -", "5-", "5(", "1e3x", "1e3e4", "1e3.0", "0x1e-3"}},
    {"a prefix without digits or another base", {"0x", "0X", "0xg", "0o", "0o8", "0b101", "0x1p3", "-0x"}},
    {"a prefix split or doubled", {"00x5", "0x 5", "0 x5", "0x-5", "0xx5", "1x5"}},
    {"an exponent without digits", {"1e", "1e+", "1e-", "1E", "1e 3", "1e+-2", "1ee3", "0x5e+3"}},
    {"digit separators", {"1_000", "1,000", "1'000"}},
    {"unbalanced or repeated groups", {"(5", "5)", "((5)", "(5))", ")5(", "(5)(5)", "(5) 5", "-(5)-"}},
    {"bytes that are not blanks", {"5\0"s, "5\x85", "5\xC2\xA0", "\x85 5", "\x08 5", "5 \x0E", "5\x7F"}},
};

TEST(ReadInteger, RejectedLines) {
  for (const auto& group : kRejected) {
    for (const std::string& line : group.lines) {
      EXPECT_EQ(parse(line).kind, Kind::Rejected)
          << group.why << ": " << ModReadInteger::rejectedMessage(line);
    }
  }
}

TEST(ReadInteger, SignIsTheParityOfTheMinusSigns) {
  // Three minus signs, an odd number, make the result negative, whatever blanks and parentheses
  // lie between them.
  const Parsed p = parse("- - (-( 0x10 ))");
  ASSERT_EQ(p.kind, Kind::Ok);
  EXPECT_TRUE(p.negative);
  // The mantissa stays positive, here 0x10 = 16; the sign lives only in the negative flag.
  EXPECT_EQ(p.mantissa, 16);
  EXPECT_EQ(p.exponent, 0u);
}

TEST(ReadInteger, ExponentIsKeptApartFromTheMantissa) {
  // The line stands for 250000000, but parse does not multiply it out. A short line with a large
  // exponent therefore costs little until value is called.
  const Parsed p = parse("25e7");
  ASSERT_EQ(p.kind, Kind::Ok);
  EXPECT_EQ(p.mantissa, 25);
  EXPECT_EQ(p.exponent, 7u);
}

TEST(ReadInteger, ExponentLimit) {
  const std::string limit = std::to_string(kMaxExponent);
  const std::string above = std::to_string(kMaxExponent + 1);

  const Parsed atLimit = parse("1e" + limit);
  ASSERT_EQ(atLimit.kind, Kind::Ok);
  // The limit is inclusive: kMaxExponent itself is accepted and the next number is not.
  EXPECT_EQ(atLimit.exponent, kMaxExponent);

  EXPECT_EQ(parse("1e" + above).kind, Kind::TooLarge);
  // The sign, the parentheses, the capital E and the explicit plus make no difference to the
  // limit.
  EXPECT_EQ(parse("-(7E+" + above + ")").kind, Kind::TooLarge);
  // Exponent digits far beyond any machine integer saturate rather than wrap.
  const std::string huge(1000, '9');
  EXPECT_EQ(parse("1e" + huge).kind, Kind::TooLarge);
  EXPECT_EQ(parse("1e18446744073709551616").kind, Kind::TooLarge);  // 2^64 would wrap to 0
  // Leading zeros do not count towards the size, so the limit has to be judged by the number and
  // not by how many digits it has. With the same 500 zeros before it, 3 is simply the exponent 3.
  EXPECT_EQ(parse("1e" + std::string(500, '0') + above).kind, Kind::TooLarge);
  EXPECT_EQ(parse("1e" + std::string(500, '0') + "3").exponent, 3u);

  // Zero times any power of ten is zero and costs nothing.
  for (const std::string& line : {"0e" + huge, "-000E+" + above}) {
    const Parsed zero = parse(line);
    ASSERT_EQ(zero.kind, Kind::Ok) << line;
    // The exponent is reset to 0 for a zero mantissa, so value never has a huge power of ten to
    // compute.
    EXPECT_EQ(zero.exponent, 0u);
    EXPECT_EQ(ModReadInteger::value(zero), 0);
  }

  // A malformed line stays rejected whatever its exponent; a huge negative one is still negative.
  EXPECT_EQ(parse("1e" + huge + "x").kind, Kind::Rejected);
  // The missing parenthesis outweighs the oversized exponent: TooLarge is reported only for a line
  // that is otherwise well formed.
  EXPECT_EQ(parse("(1e" + huge).kind, Kind::Rejected);
  EXPECT_EQ(parse("1e-" + huge).kind, Kind::Rejected);
}

TEST(ReadInteger, DeepParentheses) {
  // With a million levels, one nested call per parenthesis could exhaust the stack.
  constexpr size_t kDepth = 1'000'000;
  const std::string open(kDepth, '('), close(kDepth, ')');

  const Parsed p = parse(open + "-5" + close);
  ASSERT_EQ(p.kind, Kind::Ok);
  EXPECT_EQ(ModReadInteger::value(p), -5);

  // One parenthesis short at the end, then one short at the start. A single difference among a
  // million has to be noticed in either direction.
  EXPECT_EQ(parse(open + "5" + close.substr(1)).kind, Kind::Rejected);
  EXPECT_EQ(parse(open.substr(1) + "5" + close).kind, Kind::Rejected);
  EXPECT_EQ(parse(open).kind, Kind::Rejected);

  std::string minuses;
  // The blank after each minus is what makes the line acceptable; the same number of minus signs
  // glued together is rejected below.
  for (size_t i = 0; i < kDepth; ++i) minuses += "- ";
  EXPECT_FALSE(parse(minuses + "1").negative);  // an even count
  EXPECT_EQ(parse(std::string(kDepth, '-') + "1").kind, Kind::Rejected);
}

TEST(ReadInteger, LongLineOfDigits) {
  // Ten million digits of the form 30...01, so both ends of the number can be recognised.
  std::string line(10'000'000, '0');
  line.front() = '3';
  line.back() = '1';
  const Parsed p = parse(" " + line + " ");
  ASSERT_EQ(p.kind, Kind::Ok);
  // mpz_sizeinbase may give one digit too many in base 10. The leading 3 rules that out: the
  // logarithm is about 9999999.48, and rounding up to whole bits adds at most 0.30, which does not
  // reach the next digit.
  EXPECT_EQ(mpz_sizeinbase(p.mantissa.get_mpz_t(), 10), line.size());
  // The remainder modulo 1000 is 1, which confirms the last three digits, 001, without converting
  // the number back to text.
  EXPECT_EQ(mpz_fdiv_ui(p.mantissa.get_mpz_t(), 1000), 1u);

  // The bad character comes at the very end, so the line can be refused only after all the digits
  // have been read.
  line.back() = 'x';
  EXPECT_EQ(parse(line).kind, Kind::Rejected);
}

TEST(ReadInteger, MessagesQuoteTheLine) {
  EXPECT_EQ(ModReadInteger::rejectedMessage("12abc"), "input line is not an integer: \"12abc\"");
  // The quoted line is escaped, so a quote or tab in the input cannot be mistaken for part of the
  // message.
  EXPECT_EQ(ModReadInteger::rejectedMessage("a\"\t"), "input line is not an integer: \"a\\\"\\t\"");

  const std::string exact(100, '7');
  // A line of 101 characters is cut to its first 100, and the dots stand outside the closing
  // quote; a line of exactly 100 is shown whole, without them.
  EXPECT_EQ(ModReadInteger::rejectedMessage(exact + "x"),
            "input line is not an integer: \"" + exact + "\"...");
  EXPECT_EQ(ModReadInteger::rejectedMessage(exact), "input line is not an integer: \"" + exact + "\"");

  // Only the parts a user needs are checked: the limit, the word "exponent" and the quoted line.
  // The rest of the wording is left open.
  const std::string msg = ModReadInteger::tooLargeMessage("1e99999999");
  EXPECT_NE(msg.find(std::to_string(kMaxExponent)), std::string::npos) << msg;
  EXPECT_NE(msg.find("exponent"), std::string::npos) << msg;
  EXPECT_NE(msg.find("\"1e99999999\""), std::string::npos) << msg;
}

}  // namespace
