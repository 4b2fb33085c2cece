// Values: the quoted-literal form, display forms and deferred integers.
#include <gtest/gtest.h>

#include <string>

#include "FatalOf.hpp"
#include "core/ModInteger.hpp"
#include "core/ModQuote.hpp"
#include "core/ModValue.hpp"

namespace {

using ModInteger::Arith;
using ModInteger::Comparison;
using ModInteger::Integer;
using ModValue::display;
using ModValue::FunVal;
using ModValue::IntVal;
using ModValue::StrVal;
using ModValue::Value;

// ---- quoted-literal form ----

std::string decimalEscape(int c) {
  // The number is not padded to a fixed width, so a digit that follows it could be read as part of
  // it.
  std::string s = "\\";
  s += std::to_string(c);
  return s;
}

// Adds the quotes without escaping anything, so its argument has to be escaped already.
std::string inQuotes(const std::string& s) {
  std::string out(1, '"');
  out += s;
  out += '"';
  return out;
}

TEST(Quote, EveryCodeAlone) {
  struct Row {
    int code;
    const char* shown;
  };
  const Row rows[] = {
      {0, R"("\NUL")"},   {1, R"("\SOH")"},   {2, R"("\STX")"},   {3, R"("\ETX")"},   {4, R"("\EOT")"},
      {5, R"("\ENQ")"},   {6, R"("\ACK")"},   {7, R"("\a")"},     {8, R"("\b")"},     {9, R"("\t")"},
      {10, R"("\n")"},    {11, R"("\v")"},    {12, R"("\f")"},    {13, R"("\r")"},    {14, R"("\SO")"},
      {15, R"("\SI")"},   {16, R"("\DLE")"},  {17, R"("\DC1")"},  {18, R"("\DC2")"},  {19, R"("\DC3")"},
      {20, R"("\DC4")"},  {21, R"("\NAK")"},  {22, R"("\SYN")"},  {23, R"("\ETB")"},  {24, R"("\CAN")"},
      {25, R"("\EM")"},   {26, R"("\SUB")"},  {27, R"("\ESC")"},  {28, R"("\FS")"},   {29, R"("\GS")"},
      {30, R"("\RS")"},   {31, R"("\US")"},   {127, R"("\DEL")"}, {34, R"("\"")"},    {92, R"("\\")"},
      {32, R"(" ")"},     {33, R"("!")"},     {48, R"("0")"},     {65, R"("A")"},     {126, R"("~")"},
      {128, R"("\128")"}, {133, R"("\133")"}, {160, R"("\160")"}, {233, R"("\233")"}, {255, R"("\255")"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ModQuote::quoted(std::string(1, static_cast<char>(row.code))), row.shown)
        << "code " << row.code;
  // the other printable characters stand as themselves, the codes above 127 as their decimals
  for (int c = 32; c < 127; ++c) {
    if (c != 34 && c != 92) {
      EXPECT_EQ(ModQuote::quoted(std::string(1, static_cast<char>(c))), inQuotes(std::string(1, char(c))));
    }
  }
  for (int c = 128; c < 256; ++c)
    EXPECT_EQ(ModQuote::quoted(std::string(1, static_cast<char>(c))), inQuotes(decimalEscape(c)));
  EXPECT_EQ(ModQuote::quoted(""), "\"\"");
}

TEST(Quote, SeparatorAfterADecimalEscapeOnlyBeforeADigit) {
  struct Next {
    char c;
    const char* shown;
  };
  const Next others[] = {{'a', "a"}, {'H', "H"}, {' ', " "}, {'\xe9', "\\233"}, {'&', "&"}};
  for (int c = 128; c < 256; ++c) {
    const std::string esc = decimalEscape(c);
    for (char d = '0'; d <= '9'; ++d)
      EXPECT_EQ(ModQuote::quoted(std::string{static_cast<char>(c), d}), inQuotes(esc + "\\&" + d)) << c;
    for (const auto& other : others)
      EXPECT_EQ(ModQuote::quoted(std::string{static_cast<char>(c), other.c}), inQuotes(esc + other.shown))
          << c;
  }
}

TEST(Quote, SeparatorAfterSOOnlyBeforeH) {
  struct Row {
    std::string text;
    const char* shown;
  };
  // \SO directly followed by "H" would read as \SOH, the escape of code 1, so only that pair is
  // separated. In the row with two \x0e bytes just the second one meets an "H". Code 1 itself
  // needs nothing, because \SOH followed by "H" cannot be misread. Some texts are split so that
  // the digit does not join the C++ hex escape.
  const Row rows[] = {
      {"\x0eH", "\"\\SO\\&H\""},
      {"\x0eI", "\"\\SOI\""},
      {"\x0e"
       "1",
       "\"\\SO1\""},
      {"\x0e\x0eH", "\"\\SO\\SO\\&H\""},
      {"\x01H", "\"\\SOHH\""},
      {"\x0fH", "\"\\SIH\""},
      {"\x7f"
       "1",
       "\"\\DEL1\""},
      {"\n1", "\"\\n1\""},
      {"\xe9"
       "1a",
       "\"\\233\\&1a\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\x0e", "\"\\SO\""},
  };
  for (const auto& row : rows) EXPECT_EQ(ModQuote::quoted(row.text), row.shown);
}

TEST(Quote, AppendsToWhatIsThere) {
  std::string out = "x=";
  // The opening quote goes after the existing "x=", which must be left untouched.
  ModQuote::appendQuoted(out,
                         "\xe9"
                         "1");
  EXPECT_EQ(out, "x=\"\\233\\&1\"");
}

// ---- display forms ----

const std::string kFifty = "12345678901234567890123456789012345678901234567890";

TEST(Display, Integers) {
  struct Row {
    Integer value;
    std::string shown;
  };
  const Row rows[] = {
      {Integer::of(0), "0"},
      {Integer::of(-12), "-12"},
      {Integer::fromDecimal("007"), "7"},
      {Integer::fromDecimal("0000"), "0"},
      {Integer::fromDecimal(kFifty), kFifty},
      {Integer::fromDecimal("000" + kFifty), kFifty},
      {Integer::binary(Arith::Sub, Integer::of(0), Integer::fromDecimal(kFifty)), "-" + kFifty},
      {Integer::of(INT64_MIN), "-9223372036854775808"},
      {Integer::fromDecimal("9223372036854775808"), "9223372036854775808"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(display(IntVal(row.value)), row.shown);
    EXPECT_EQ(row.value.toString(), row.shown);
  }
}

TEST(Display, StringsAndFunctions) {
  EXPECT_EQ(display(StrVal("")), "\"\"");
  // The same byte \xe9 gets a separator before "1" and none before "a".
  EXPECT_EQ(display(StrVal("a\n\xe9"
                           "1\xe9"
                           "a")),
            "\"a\\n\\233\\&1\\233a\"");
  EXPECT_EQ(display(StrVal("\x0eH")), "\"\\SO\\&H\"");
  // The parameter text is inserted as it stands and the body is always shown as (...). The two
  // spaces after "lambda" and the one at the end belong to the form, also when the text is empty.
  EXPECT_EQ(display(FunVal("f x")), "(lambda  f x. (...)) ");
  EXPECT_EQ(display(FunVal("")), "(lambda  . (...)) ");
}

// ---- deferred integers ----

std::string compute(Arith op, const Integer& a, const Integer& b) {
  return Integer::binary(op, a, b).toString();
}

TEST(Integers, FlooredDivisionAndModuloAllSigns) {
  struct Row {
    int64_t a, b, quotient, remainder;
  };
  const Row rows[] = {{7, 2, 3, 1},   {-7, 2, -4, 1}, {7, -2, -4, -1}, {-7, -2, 3, -1}, {6, 2, 3, 0},
                      {-6, 2, -3, 0}, {0, -5, 0, 0},  {1, 7, 0, 1},    {-1, 7, -1, 6},  {1, -7, -1, -6}};
  for (const auto& r : rows) {
    EXPECT_EQ(compute(Arith::Div, Integer::of(r.a), Integer::of(r.b)), std::to_string(r.quotient))
        << r.a << "/" << r.b;
    EXPECT_EQ(compute(Arith::Mod, Integer::of(r.a), Integer::of(r.b)), std::to_string(r.remainder))
        << r.a << "%" << r.b;
  }
}

TEST(Integers, ArithmeticOnHugeValues) {
  const Integer a = Integer::fromDecimal("1000000000000000000000000000007");
  const Integer b = Integer::binary(Arith::Sub, Integer::of(0), Integer::fromDecimal("1000000000000003"));
  const Integer minusA = Integer::binary(Arith::Sub, Integer::of(0), a);
  struct Row {
    Arith op;
    Integer x, y;
    const char* result;
  };
  const Row rows[] = {
      {Arith::Add, a, b, "999999999999999000000000000004"},
      {Arith::Sub, a, b, "1000000000000001000000000000010"},
      {Arith::Mul, a, b, "-1000000000000003000000000000007000000000000021"},
      {Arith::Div, a, b, "-999999999999998"},
      {Arith::Mod, a, b, "-999999999999987"},
      {Arith::Div, b, a, "-1"},
      {Arith::Mod, b, a, "999999999999999000000000000004"},
      {Arith::Div, minusA, Integer::of(7), "-142857142857142857142857142859"},
      {Arith::Mod, minusA, Integer::of(7), "6"},
      {Arith::Div, a, Integer::of(-7), "-142857142857142857142857142859"},
      {Arith::Mod, a, Integer::of(-7), "-6"},
      {Arith::Mul, a, a, "1000000000000000000000000000014000000000000000000000000000049"},
      {Arith::Sub, a, a, "0"},
      // across the edges of the machine word
      {Arith::Mul, Integer::of(3037000500), Integer::of(3037000500), "9223372037000250000"},
      {Arith::Add, Integer::of(4611686018427387903), Integer::of(1), "4611686018427387904"},
      {Arith::Sub, Integer::of(-4611686018427387904), Integer::of(1), "-4611686018427387905"},
      {Arith::Div, Integer::of(-4611686018427387904), Integer::of(-1), "4611686018427387904"},
      {Arith::Div, Integer::of(INT64_MIN), Integer::of(-1), "9223372036854775808"},
      {Arith::Mod, Integer::of(INT64_MIN), Integer::of(-1), "0"},
      {Arith::Mul, Integer::of(int64_t(1) << 62), Integer::of(int64_t(1) << 62),
       "21267647932558653966460912964485513216"},
  };
  for (const auto& r : rows) EXPECT_EQ(compute(r.op, r.x, r.y), r.result);
}

// The word lane's arithmetic, against the unbounded results: a word where the result fits
// int64_t, none where it does not or where a zero divisor must wait.
TEST(Integers, WordArithmeticAtTheEdgesOfTheMachineWord) {
  constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
  struct Row {
    Arith op;
    int64_t x, y;
    const char* result;  // "" when the result is no word
  };
  const Row rows[] = {
      {Arith::Add, kMax - 1, 1, "9223372036854775807"},
      {Arith::Add, kMax, 1, ""},
      {Arith::Add, kMin, -1, ""},
      {Arith::Add, kMin, kMax, "-1"},
      {Arith::Sub, kMin + 1, 1, "-9223372036854775808"},
      {Arith::Sub, kMin, 1, ""},
      {Arith::Sub, 0, kMin, ""},
      {Arith::Sub, -1, kMax, "-9223372036854775808"},
      {Arith::Mul, 3037000499, 3037000499, "9223372030926249001"},
      {Arith::Mul, 3037000500, 3037000500, ""},
      {Arith::Mul, -3037000500, 3037000500, ""},
      {Arith::Mul, kMin, -1, ""},
      {Arith::Mul, kMin, 1, "-9223372036854775808"},
      {Arith::Mul, int64_t(1) << 62, -2, "-9223372036854775808"},
      {Arith::Div, -7, 2, "-4"},
      {Arith::Div, 7, -2, "-4"},
      {Arith::Div, -7, -2, "3"},
      {Arith::Div, -8, 2, "-4"},
      {Arith::Div, kMin, -1, ""},
      {Arith::Div, kMin, 1, "-9223372036854775808"},
      {Arith::Div, kMin, 2, "-4611686018427387904"},
      {Arith::Div, kMax, -1, "-9223372036854775807"},
      {Arith::Div, 5, 0, ""},
      {Arith::Div, 0, 0, ""},
      {Arith::Mod, -7, 2, "1"},
      {Arith::Mod, 7, -2, "-1"},
      {Arith::Mod, -7, -2, "-1"},
      {Arith::Mod, -8, 2, "0"},
      {Arith::Mod, kMin, -1, "0"},
      {Arith::Mod, kMin, kMax, "9223372036854775806"},
      {Arith::Mod, kMax, kMin, "-1"},
      {Arith::Mod, 5, 0, ""},
  };
  for (const auto& r : rows) {
    int64_t x = r.x;
    const bool word = ModInteger::combineWord(r.op, x, r.y);
    EXPECT_EQ(word ? std::to_string(x) : "", r.result) << int(r.op) << " on " << r.x << ", " << r.y;
  }
}

TEST(Integers, ComparisonsAndNegationYieldOneOrZero) {
  const Integer big = Integer::fromDecimal("1000000000000000000000000000000");
  const Integer bigger = Integer::binary(Arith::Add, big, Integer::of(1));
  struct Row {
    Comparison op;
    Integer x, y;
    const char* result;
  };
  const Row rows[] = {{Comparison::Lt, big, bigger, "1"},
                      {Comparison::Gt, big, bigger, "0"},
                      {Comparison::Le, big, big, "1"},
                      {Comparison::Ge, bigger, big, "1"},
                      {Comparison::Eq, big, bigger, "0"},
                      {Comparison::Ne, big, bigger, "1"},
                      {Comparison::Eq, Integer::of(-3), Integer::of(-3), "1"},
                      {Comparison::Lt, Integer::of(-3), Integer::of(2), "1"}};
  for (const auto& r : rows) EXPECT_EQ(Integer::compare(r.op, r.x, r.y).toString(), r.result);
  EXPECT_EQ(Integer::negation(Integer::of(0)).toString(), "1");
  EXPECT_EQ(Integer::negation(big).toString(), "0");
}

// Stands for a source that cannot deliver. It raises instead of returning, so a test sees the
// error exactly when the integer is forced.
mpz_class failing(const std::string&) { ModFatal::raise("input rejected"); }
mpz_class zero(const std::string&) { return 0; }
mpz_class one(const std::string&) { return 1; }
mpz_class decimal(const std::string& text) { return mpz_class(text, 10); }
// Kept outside the function so that a test can see how often it ran; a test using it sets it to 0
// first.
int computations = 0;
mpz_class counted(const std::string& text) {
  ++computations;
  return mpz_class(text, 10);
}

TEST(Integers, DivisionByZeroFailsOnlyWhenForced) {
  const Integer big = Integer::fromDecimal(kFifty);
  for (Arith op : {Arith::Div, Arith::Mod}) {
    for (const Integer& numerator : {Integer::of(1), Integer::of(0), big}) {
      const Integer q = Integer::binary(op, numerator, Integer::of(0));
      EXPECT_FALSE(q.computed());
      const Integer sum = Integer::binary(Arith::Add, q, Integer::of(1));  // uses it, still pending
      EXPECT_EQ(fatalOf([&] { sum.force(); }), "divide by zero");
      EXPECT_EQ(fatalOf([&] { q.toString(); }), "divide by zero");
      EXPECT_EQ(fatalOf([&] { display(IntVal(q)); }), "divide by zero");
    }
    // a divisor that is itself pending and turns out zero
    const Integer late = Integer::binary(op, Integer::of(5), Integer::pending(zero, ""));
    EXPECT_EQ(fatalOf([&] { late.force(); }), "divide by zero");
  }
  // never needed: nothing happens, also when dropped
  { const Integer unused = Integer::binary(Arith::Div, Integer::of(1), Integer::of(0)); }
  { const Integer unused = Integer::binary(Arith::Mul, Integer::pending(failing, ""), big); }
}

TEST(Integers, APendingFailureCarriesItsMessage) {
  const Integer bad = Integer::pending(failing, "x");
  const Integer product = Integer::binary(Arith::Mul, Integer::of(3), bad);
  EXPECT_FALSE(product.computed());
  EXPECT_EQ(fatalOf([&] { product.force(); }), "input rejected");
}

TEST(Integers, APendingIntegerIsComputedOnceFromItsText) {
  computations = 0;
  const Integer seed = Integer::pending(counted, "41");
  const Integer x = Integer::binary(Arith::Add, seed, Integer::of(1));
  const Integer y = Integer::binary(Arith::Mul, seed, Integer::of(2));
  EXPECT_EQ(computations, 0);
  EXPECT_EQ(x.toString(), "42");
  EXPECT_EQ(y.toString(), "82");
  EXPECT_EQ(seed.toString(), "41");
  EXPECT_TRUE(seed.computed());
  EXPECT_EQ(computations, 1);
}

TEST(Integers, LongPendingChainsComputeAndDropWithoutDeepRecursion) {
  constexpr int kLength = 1000000;
  Integer left = Integer::pending(one, "");
  Integer right = Integer::pending(one, "");
  for (int i = 0; i < kLength; ++i) {
    left = Integer::binary(Arith::Add, left, Integer::of(1));
    right = Integer::binary(i % 2 ? Arith::Add : Arith::Sub, Integer::of(2), right);  // nested the other way
  }
  EXPECT_FALSE(left.computed());
  EXPECT_FALSE(right.computed());
  EXPECT_EQ(left.toString(), "1000001");
  EXPECT_EQ(right.toString(), "1");
  left = Integer();
  right = Integer();

  // a chain that is dropped without ever being computed
  Integer unforced = Integer::pending(decimal, "5");
  for (int i = 0; i < kLength; ++i) unforced = Integer::binary(Arith::Mul, unforced, Integer::of(1));
  EXPECT_FALSE(unforced.computed());
  unforced = Integer();
}

}  // namespace
