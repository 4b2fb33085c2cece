// Values: the quoted-literal form, display forms, deferred integers and the store with
// its key order, element keys and keys whose index is still pending.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModFatal.hpp"
#include "core/ModInteger.hpp"
#include "core/ModQuote.hpp"
#include "core/ModStore.hpp"
#include "core/ModValue.hpp"

namespace {

using ModInteger::Arith;
using ModInteger::Comparison;
using ModInteger::Integer;
using ModStore::Key;
using ModStore::Store;
using ModStore::Symbols;
using ModValue::display;
using ModValue::FunVal;
using ModValue::IntVal;
using ModValue::StrVal;
using ModValue::Value;

// The message of the fatal error that f raises, or "" when it raises none.
template <class F>
std::string fatalOf(F f) {
  try {
    f();
  } catch (const ModFatal::Fatal& e) {
    return e.message;
  }
  return "";
}

// ---- quoted-literal form ----

std::string decimalEscape(int c) {
  std::string s = "\\";
  s += std::to_string(c);
  return s;
}

// The escape of one character standing alone, as the table of escapes lists it.
std::string escapeOf(int c) {
  static const char* const low[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",
                                    "b",   "t",   "n",   "v",   "f",   "r",   "SO",  "SI",
                                    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                    "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  if (c == 34) return "\\\"";
  if (c == 92) return "\\\\";
  if (c >= 32 && c <= 126) return std::string(1, static_cast<char>(c));
  if (c < 32) return std::string("\\") + low[c];
  if (c == 127) return "\\DEL";
  return decimalEscape(c);
}

std::string inQuotes(const std::string& s) {
  std::string out(1, '"');
  out += s;
  out += '"';
  return out;
}

TEST(Quote, EveryCodeAlone) {
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(ModQuote::quoted(std::string(1, static_cast<char>(c))), inQuotes(escapeOf(c))) << "code " << c;
  EXPECT_EQ(ModQuote::quoted(""), "\"\"");
}

TEST(Quote, SeparatorAfterADecimalEscapeOnlyBeforeADigit) {
  for (int c = 128; c < 256; ++c) {
    const std::string esc = decimalEscape(c);
    for (char d = '0'; d <= '9'; ++d)
      EXPECT_EQ(ModQuote::quoted(std::string{static_cast<char>(c), d}), inQuotes(esc + "\\&" + d)) << c;
    for (char other : {'a', 'H', ' ', '\xe9', '&'})
      EXPECT_EQ(ModQuote::quoted(std::string{static_cast<char>(c), other}),
                inQuotes(esc + escapeOf(static_cast<unsigned char>(other))));
  }
}

TEST(Quote, SeparatorAfterSOOnlyBeforeH) {
  struct Row {
    std::string text;
    const char* shown;
  };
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
  EXPECT_EQ(display(StrVal("a\n\xe9"
                           "1\xe9"
                           "a")),
            "\"a\\n\\233\\&1\\233a\"");
  EXPECT_EQ(display(StrVal("\x0eH")), "\"\\SO\\&H\"");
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

mpz_class failing(const std::string&) { ModFatal::raise("input rejected"); }
mpz_class zero(const std::string&) { return 0; }
mpz_class one(const std::string&) { return 1; }
mpz_class decimal(const std::string& text) { return mpz_class(text, 10); }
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

// ---- store ----

class StoreTest : public ::testing::Test {
 protected:
  std::shared_ptr<Symbols> symbols = std::make_shared<Symbols>();
  Store store{symbols};

  Key var(std::string_view name) { return Key::variable(*symbols, name); }
  Key elem(std::string_view name, const Integer& index) {
    return Key::element(*symbols, ModStore::vectorName(*symbols, name), IntVal(index));
  }
  static Integer divByZero() { return Integer::binary(Arith::Div, Integer::of(1), Integer::of(0)); }
  void put(const Key& key, int64_t v) { store.update(key, IntVal(Integer::of(v))); }
  void put(std::string_view name, int64_t v) { put(var(name), v); }
  std::string valueAt(const Key& key) {
    const Value* v = store.locate(key);
    return v == nullptr ? "absent" : display(*v);
  }
  // The entries in traversal order, as key=value.
  std::string listing() {
    std::string out;
    for (const auto& e : store.ordered()) {
      if (!out.empty()) out += ",";
      out += e.key.text(*symbols) + "=" + display(e.value);
    }
    return out;
  }
};

TEST_F(StoreTest, KeysInAscendingCodeOrder) {
  for (const char* k : {"b", "a10", "a2", "B", "a"}) put(k, 0);
  EXPECT_EQ(listing(), "B=0,a=0,a10=0,a2=0,b=0");
}

TEST_F(StoreTest, PrefixesFirstAndCodesAbove127Last) {
  put("z", 1);
  put("\xe9", 2);
  put("a\xe9", 3);
  put("a1", 4);
  put(elem("a", Integer::of(-1)), 5);
  put(elem("a", Integer::of(0)), 6);
  put("X", 7);
  put(elem("a", Integer::fromDecimal("100000000000000000000")), 8);
  put("a9", 9);
  put("a", 10);
  put(elem("a", Integer::of(-10)), 11);
  put(elem("a", Integer::of(-2)), 12);
  EXPECT_EQ(listing(),
            "X=7,a=10,a-1=5,a-10=11,a-2=12,a0=6,a1=4,a100000000000000000000=8,a9=9,a\xe9=3,z=1,\xe9=2");
}

TEST_F(StoreTest, UpdatingAKeyKeepsOneEntry) {
  put("x", 1);
  put("x", 2);
  EXPECT_EQ(listing(), "x=2");
  EXPECT_EQ(valueAt(var("x")), "2");
  EXPECT_EQ(valueAt(var("y")), "absent");
}

TEST_F(StoreTest, ElementKeyTexts) {
  struct Row {
    const char* name;
    Integer index;
    const char* text;
  };
  const Row rows[] = {
      {"a", Integer::of(3), "a3"},
      {"a", Integer::binary(Arith::Sub, Integer::of(0), Integer::of(1)), "a-1"},
      {"a", Integer::fromDecimal("007"), "a7"},
      {"a3", Integer::of(1), "a31"},
      {"a0", Integer::of(0), "a00"},
      {"tab", Integer::of(100), "tab100"},
  };
  for (const auto& row : rows) EXPECT_EQ(elem(row.name, row.index).text(*symbols), row.text);
  EXPECT_EQ(
      elem("v", Integer::binary(Arith::Sub, Integer::of(0), Integer::fromDecimal(kFifty))).text(*symbols),
      "v-" + kFifty);
}

TEST_F(StoreTest, ElementsAndVariablesShareEntries) {
  struct Row {
    Key written, read;
  };
  const Row rows[] = {
      {elem("a", Integer::of(3)), var("a3")},
      {var("a3"), elem("a", Integer::of(3))},
      {elem("a3", Integer::of(1)), elem("a", Integer::of(31))},
      {elem("a", Integer::binary(Arith::Sub, Integer::of(0), Integer::of(1))), var("a-1")},
      {elem("a", Integer::of(0)), var("a0")},
      {elem("a0", Integer::of(3)), var("a03")},
      {elem("a0", Integer::of(0)), var("a00")},
      {elem("b", Integer::fromDecimal(kFifty)), var("b" + kFifty)},
      {var("c-" + kFifty),
       elem("c", Integer::binary(Arith::Sub, Integer::of(0), Integer::fromDecimal(kFifty)))},
      {elem("d", Integer::pending(decimal, "3")), var("d3")},
  };
  int64_t n = 0;
  for (const auto& row : rows) {
    put(row.written, ++n);
    EXPECT_EQ(valueAt(row.read), std::to_string(n)) << row.written.text(*symbols);
  }
  EXPECT_EQ(store.ordered().size(), 9u);  // a3 then a31 in the first three rows: two entries
}

TEST_F(StoreTest, DistinctKeysThatLookAlike) {
  put(elem("a", Integer::of(1)), 1);  // a1
  put("a01", 2);
  put(elem("a0", Integer::of(1)), 3);  // a01 again
  put("a", 4);
  EXPECT_EQ(listing(), "a=4,a01=3,a1=1");
  EXPECT_EQ(valueAt(var("a001")), "absent");
  EXPECT_EQ(valueAt(var("a-01")), "absent");
}

TEST_F(StoreTest, TickIsAppliedInOrderWhenTheStoreIsNextRead) {
  store.tick(var("x"), IntVal(Integer::of(1)));
  store.tick(var("x"), IntVal(Integer::of(2)));
  store.tick(elem("a", Integer::of(1)), IntVal(Integer::of(3)));
  const Value* x = store.tack(var("x"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(display(*x), "2");
  EXPECT_EQ(store.tack(var("y")), nullptr);
  EXPECT_EQ(listing(), "a1=3,x=2");
}

TEST_F(StoreTest, StoredValuesStayPending) {
  put("x", 0);
  store.update(var("q"), IntVal(divByZero()));
  const Value* q = store.locate(var("q"));
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->integer().computed());
  EXPECT_EQ(fatalOf([&] { display(*q); }), "divide by zero");
}

// A key whose index is pending is computed only when a comparison reads past the
// vector's name, that is when the store holds a key beginning with that name.
TEST(StoreLazyKeys, APendingFailingIndexIsReadOnlyWhenAKeyBeginsWithItsName) {
  struct Row {
    const char* vector;
    std::vector<std::string> stored;
    bool fails;
  };
  const Row rows[] = {
      {"a", {}, false},
      {"a", {"b"}, false},
      {"a", {"A", "B", "c3"}, false},
      {"ab", {"a"}, false},  // the shorter key ends first; the element is longer in any case
      {"ab", {"aa", "ac"}, false},
      {"a", {"a"}, true},
      {"a", {"a3"}, true},
      {"a", {"b", "ab"}, true},
      {"a", {"alpha", "z"}, true},
      {"a", {"a-1"}, true},
  };
  for (const auto& row : rows) {
    auto symbols = std::make_shared<Symbols>();
    Store store(symbols);
    for (const auto& k : row.stored) store.update(Key::variable(*symbols, k), IntVal(Integer::of(1)));
    const Key key = Key::element(*symbols, ModStore::vectorName(*symbols, row.vector),
                                 IntVal(Integer::binary(Arith::Div, Integer::of(1), Integer::of(0))));
    std::string where = std::string(row.vector) + " among";
    for (const auto& k : row.stored) where += " " + k;
    EXPECT_EQ(fatalOf([&] { EXPECT_EQ(store.locate(key), nullptr); }), row.fails ? "divide by zero" : "")
        << where;
    EXPECT_EQ(fatalOf([&] { store.update(key, IntVal(Integer::of(5))); }), row.fails ? "divide by zero" : "")
        << where;
  }
}

TEST(StoreLazyKeys, TickDefersTheComparisonToTheNextRead) {
  auto symbols = std::make_shared<Symbols>();
  Store store(symbols);
  store.update(Key::variable(*symbols, "a3"), IntVal(Integer::of(1)));
  const Key bad = Key::element(*symbols, ModStore::vectorName(*symbols, "a"),
                               IntVal(Integer::binary(Arith::Mod, Integer::of(1), Integer::of(0))));
  EXPECT_EQ(fatalOf([&] { store.tick(bad, IntVal(Integer::of(5))); }), "");
  EXPECT_EQ(fatalOf([&] { store.tack(Key::variable(*symbols, "zz")); }), "divide by zero");
}

TEST(StoreLazyKeys, ALaterKeyWithTheSameNameMeetsThePendingOne) {
  auto symbols = std::make_shared<Symbols>();
  Store store(symbols);
  store.update(Key::variable(*symbols, "b"), IntVal(Integer::of(1)));
  const Key bad = Key::element(*symbols, ModStore::vectorName(*symbols, "a"),
                               IntVal(Integer::binary(Arith::Div, Integer::of(1), Integer::of(0))));
  store.update(bad, IntVal(Integer::of(5)));
  EXPECT_EQ(fatalOf([&] { store.update(Key::variable(*symbols, "c"), IntVal(Integer::of(2))); }), "");
  EXPECT_EQ(fatalOf([&] { store.locate(Key::variable(*symbols, "b")); }), "");
  EXPECT_EQ(fatalOf([&] { store.update(Key::variable(*symbols, "a5"), IntVal(Integer::of(2))); }),
            "divide by zero");
}

TEST(StoreLazyKeys, TraversalComputesPendingKeysOnlyWhereTheOrderNeedsThem) {
  auto symbols = std::make_shared<Symbols>();
  Store store(symbols);
  const auto failingKey = [&](const char* vector) {
    return Key::element(*symbols, ModStore::vectorName(*symbols, vector),
                        IntVal(Integer::binary(Arith::Div, Integer::of(1), Integer::of(0))));
  };
  store.update(Key::variable(*symbols, "c"), IntVal(Integer::of(3)));
  store.update(failingKey("b"), IntVal(Integer::of(2)));
  store.update(failingKey("a"), IntVal(Integer::of(1)));
  std::vector<Store::Entry> entries;
  EXPECT_EQ(fatalOf([&] { entries = store.ordered(); }), "");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(display(entries[0].value), "1");
  EXPECT_EQ(display(entries[1].value), "2");
  EXPECT_EQ(entries[2].key.text(*symbols), "c");
  EXPECT_EQ(fatalOf([&] { entries[0].key.text(*symbols); }), "divide by zero");
}

TEST(StoreLazyKeys, PendingIndexesThatSucceedTakeTheirPlaceInTheOrder) {
  auto symbols = std::make_shared<Symbols>();
  Store store(symbols);
  const auto a = ModStore::vectorName(*symbols, "a");
  store.update(Key::element(*symbols, a, IntVal(Integer::pending(decimal, "3"))), IntVal(Integer::of(3)));
  store.update(Key::variable(*symbols, "b"), IntVal(Integer::of(0)));
  store.update(Key::element(*symbols, a, IntVal(Integer::pending(decimal, "10"))), IntVal(Integer::of(10)));
  store.tick(Key::element(*symbols, a, IntVal(Integer::pending(decimal, "2"))), IntVal(Integer::of(2)));
  store.tick(Key::element(*symbols, a, IntVal(Integer::pending(decimal, "3"))), IntVal(Integer::of(33)));
  std::string out;
  for (const auto& e : store.ordered()) out += e.key.text(*symbols) + "=" + display(e.value) + ",";
  EXPECT_EQ(out, "a10=10,a2=2,a3=33,b=0,");
}

}  // namespace
