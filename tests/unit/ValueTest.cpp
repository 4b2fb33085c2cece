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

using ModInteger::Integer;
using ModInteger::Op;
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
      {Integer::binary(Op::Sub, Integer::of(0), Integer::fromDecimal(kFifty)), "-" + kFifty},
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

std::string compute(Op op, const Integer& a, const Integer& b) {
  return Integer::binary(op, a, b).toString();
}

TEST(Integers, FlooredDivisionAndModuloAllSigns) {
  struct Row {
    int64_t a, b, quotient, remainder;
  };
  const Row rows[] = {{7, 2, 3, 1},   {-7, 2, -4, 1}, {7, -2, -4, -1}, {-7, -2, 3, -1}, {6, 2, 3, 0},
                      {-6, 2, -3, 0}, {0, -5, 0, 0},  {1, 7, 0, 1},    {-1, 7, -1, 6},  {1, -7, -1, -6}};
  for (const auto& r : rows) {
    EXPECT_EQ(compute(Op::Div, Integer::of(r.a), Integer::of(r.b)), std::to_string(r.quotient))
        << r.a << "/" << r.b;
    EXPECT_EQ(compute(Op::Mod, Integer::of(r.a), Integer::of(r.b)), std::to_string(r.remainder))
        << r.a << "%" << r.b;
  }
}

TEST(Integers, ArithmeticOnHugeValues) {
  const Integer a = Integer::fromDecimal("1000000000000000000000000000007");
  const Integer b = Integer::binary(Op::Sub, Integer::of(0), Integer::fromDecimal("1000000000000003"));
  const Integer minusA = Integer::binary(Op::Sub, Integer::of(0), a);
  struct Row {
    Op op;
    Integer x, y;
    const char* result;
  };
  const Row rows[] = {
      {Op::Add, a, b, "999999999999999000000000000004"},
      {Op::Sub, a, b, "1000000000000001000000000000010"},
      {Op::Mul, a, b, "-1000000000000003000000000000007000000000000021"},
      {Op::Div, a, b, "-999999999999998"},
      {Op::Mod, a, b, "-999999999999987"},
      {Op::Div, b, a, "-1"},
      {Op::Mod, b, a, "999999999999999000000000000004"},
      {Op::Div, minusA, Integer::of(7), "-142857142857142857142857142859"},
      {Op::Mod, minusA, Integer::of(7), "6"},
      {Op::Div, a, Integer::of(-7), "-142857142857142857142857142859"},
      {Op::Mod, a, Integer::of(-7), "-6"},
      {Op::Mul, a, a, "1000000000000000000000000000014000000000000000000000000000049"},
      {Op::Sub, a, a, "0"},
      // across the edges of the machine word
      {Op::Mul, Integer::of(3037000500), Integer::of(3037000500), "9223372037000250000"},
      {Op::Add, Integer::of(4611686018427387903), Integer::of(1), "4611686018427387904"},
      {Op::Sub, Integer::of(-4611686018427387904), Integer::of(1), "-4611686018427387905"},
      {Op::Div, Integer::of(-4611686018427387904), Integer::of(-1), "4611686018427387904"},
      {Op::Div, Integer::of(INT64_MIN), Integer::of(-1), "9223372036854775808"},
      {Op::Mod, Integer::of(INT64_MIN), Integer::of(-1), "0"},
      {Op::Mul, Integer::of(int64_t(1) << 62), Integer::of(int64_t(1) << 62),
       "21267647932558653966460912964485513216"},
  };
  for (const auto& r : rows) EXPECT_EQ(compute(r.op, r.x, r.y), r.result);
}

TEST(Integers, ComparisonsAndNegationYieldOneOrZero) {
  const Integer big = Integer::fromDecimal("1000000000000000000000000000000");
  const Integer bigger = Integer::binary(Op::Add, big, Integer::of(1));
  struct Row {
    Op op;
    Integer x, y;
    const char* result;
  };
  const Row rows[] = {{Op::Lt, big, bigger, "1"},
                      {Op::Gt, big, bigger, "0"},
                      {Op::Le, big, big, "1"},
                      {Op::Ge, bigger, big, "1"},
                      {Op::Eq, big, bigger, "0"},
                      {Op::Ne, big, bigger, "1"},
                      {Op::Eq, Integer::of(-3), Integer::of(-3), "1"},
                      {Op::Lt, Integer::of(-3), Integer::of(2), "1"}};
  for (const auto& r : rows) EXPECT_EQ(compute(r.op, r.x, r.y), r.result);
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
  for (Op op : {Op::Div, Op::Mod}) {
    for (const Integer& numerator : {Integer::of(1), Integer::of(0), big}) {
      const Integer q = Integer::binary(op, numerator, Integer::of(0));
      EXPECT_FALSE(q.computed());
      const Integer sum = Integer::binary(Op::Add, q, Integer::of(1));  // uses it, still pending
      EXPECT_EQ(fatalOf([&] { sum.force(); }), "divide by zero");
      EXPECT_EQ(fatalOf([&] { q.toString(); }), "divide by zero");
      EXPECT_EQ(fatalOf([&] { display(IntVal(q)); }), "divide by zero");
    }
    // a divisor that is itself pending and turns out zero
    const Integer late = Integer::binary(op, Integer::of(5), Integer::pending(zero, ""));
    EXPECT_EQ(fatalOf([&] { late.force(); }), "divide by zero");
  }
  // never needed: nothing happens, also when dropped
  { const Integer unused = Integer::binary(Op::Div, Integer::of(1), Integer::of(0)); }
  { const Integer unused = Integer::binary(Op::Mul, Integer::pending(failing, ""), big); }
}

TEST(Integers, APendingFailureCarriesItsMessage) {
  const Integer bad = Integer::pending(failing, "x");
  const Integer product = Integer::binary(Op::Mul, Integer::of(3), bad);
  EXPECT_FALSE(product.computed());
  EXPECT_EQ(fatalOf([&] { product.force(); }), "input rejected");
}

TEST(Integers, APendingIntegerIsComputedOnceFromItsText) {
  computations = 0;
  const Integer seed = Integer::pending(counted, "41");
  const Integer x = Integer::binary(Op::Add, seed, Integer::of(1));
  const Integer y = Integer::binary(Op::Mul, seed, Integer::of(2));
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
    left = Integer::binary(Op::Add, left, Integer::of(1));
    right = Integer::binary(i % 2 ? Op::Add : Op::Sub, Integer::of(2), right);  // nested the other way
  }
  EXPECT_FALSE(left.computed());
  EXPECT_FALSE(right.computed());
  EXPECT_EQ(left.toString(), "1000001");
  EXPECT_EQ(right.toString(), "1");
  left = Integer();
  right = Integer();

  // a chain that is dropped without ever being computed
  Integer unforced = Integer::pending(decimal, "5");
  for (int i = 0; i < kLength; ++i) unforced = Integer::binary(Op::Mul, unforced, Integer::of(1));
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
  static Integer divByZero() { return Integer::binary(Op::Div, Integer::of(1), Integer::of(0)); }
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
      {"a", Integer::binary(Op::Sub, Integer::of(0), Integer::of(1)), "a-1"},
      {"a", Integer::fromDecimal("007"), "a7"},
      {"a3", Integer::of(1), "a31"},
      {"a0", Integer::of(0), "a00"},
      {"tab", Integer::of(100), "tab100"},
  };
  for (const auto& row : rows) EXPECT_EQ(elem(row.name, row.index).text(*symbols), row.text);
  EXPECT_EQ(elem("v", Integer::binary(Op::Sub, Integer::of(0), Integer::fromDecimal(kFifty))).text(*symbols),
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
      {elem("a", Integer::binary(Op::Sub, Integer::of(0), Integer::of(1))), var("a-1")},
      {elem("a", Integer::of(0)), var("a0")},
      {elem("a0", Integer::of(3)), var("a03")},
      {elem("a0", Integer::of(0)), var("a00")},
      {elem("b", Integer::fromDecimal(kFifty)), var("b" + kFifty)},
      {var("c-" + kFifty), elem("c", Integer::binary(Op::Sub, Integer::of(0), Integer::fromDecimal(kFifty)))},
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
                                 IntVal(Integer::binary(Op::Div, Integer::of(1), Integer::of(0))));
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
                               IntVal(Integer::binary(Op::Mod, Integer::of(1), Integer::of(0))));
  EXPECT_EQ(fatalOf([&] { store.tick(bad, IntVal(Integer::of(5))); }), "");
  EXPECT_EQ(fatalOf([&] { store.tack(Key::variable(*symbols, "zz")); }), "divide by zero");
}

TEST(StoreLazyKeys, ALaterKeyWithTheSameNameMeetsThePendingOne) {
  auto symbols = std::make_shared<Symbols>();
  Store store(symbols);
  store.update(Key::variable(*symbols, "b"), IntVal(Integer::of(1)));
  const Key bad = Key::element(*symbols, ModStore::vectorName(*symbols, "a"),
                               IntVal(Integer::binary(Op::Div, Integer::of(1), Integer::of(0))));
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
                        IntVal(Integer::binary(Op::Div, Integer::of(1), Integer::of(0))));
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
