// The store: key order, element keys, pending replacements and pending keys; and a random
// comparison of the store with a plain ordered map of whole key texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FatalOf.hpp"
#include "core/ModInteger.hpp"
#include "core/ModStore.hpp"
#include "core/ModValue.hpp"

namespace {

using ModInteger::Arith;
using ModInteger::Integer;
using ModStore::Key;
using ModStore::Store;
using ModStore::Symbols;
using ModValue::display;
using ModValue::IntVal;
using ModValue::Value;

const std::string kFifty = "12345678901234567890123456789012345678901234567890";
mpz_class decimal(const std::string& text) { return mpz_class(text, 10); }

class StoreTest : public ::testing::Test {
 protected:
  std::shared_ptr<Symbols> symbols = std::make_shared<Symbols>();
  Store store{symbols};

  Key var(std::string_view name) { return Key::variable(*symbols, name); }
  Key elem(std::string_view name, const Integer& index) {
    return Key::element(*symbols, ModStore::vectorName(*symbols, name), IntVal(index));
  }
  // 1 / 0 (or 1 % 0): pending, and failing once computed.
  static Integer divByZero(Arith op = Arith::Div) {
    return Integer::binary(op, Integer::of(1), Integer::of(0));
  }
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

// The same store, its keys' pending indexes read only as far as a comparison needs.
class StoreLazyKeys : public StoreTest {};

// A key whose index is pending is computed only when a comparison reads past the
// vector's name, that is when the store holds a key beginning with that name.
TEST_F(StoreLazyKeys, APendingFailingIndexIsReadOnlyWhenAKeyBeginsWithItsName) {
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
    store = Store(symbols);
    for (const auto& k : row.stored) put(k, 1);
    const Key key = elem(row.vector, divByZero());
    std::string where = std::string(row.vector) + " among";
    for (const auto& k : row.stored) where += " " + k;
    EXPECT_EQ(fatalOf([&] { EXPECT_EQ(store.locate(key), nullptr); }), row.fails ? "divide by zero" : "")
        << where;
    EXPECT_EQ(fatalOf([&] { put(key, 5); }), row.fails ? "divide by zero" : "") << where;
  }
}

TEST_F(StoreLazyKeys, TickDefersTheComparisonToTheNextRead) {
  put("a3", 1);
  const Key bad = elem("a", divByZero(Arith::Mod));
  EXPECT_EQ(fatalOf([&] { store.tick(bad, IntVal(Integer::of(5))); }), "");
  EXPECT_EQ(fatalOf([&] { store.tack(var("zz")); }), "divide by zero");
}

TEST_F(StoreLazyKeys, ALaterKeyWithTheSameNameMeetsThePendingOne) {
  put("b", 1);
  put(elem("a", divByZero()), 5);
  EXPECT_EQ(fatalOf([&] { put("c", 2); }), "");
  EXPECT_EQ(fatalOf([&] { store.locate(var("b")); }), "");
  EXPECT_EQ(fatalOf([&] { put("a5", 2); }), "divide by zero");
}

TEST_F(StoreLazyKeys, TraversalComputesPendingKeysOnlyWhereTheOrderNeedsThem) {
  put("c", 3);
  put(elem("b", divByZero()), 2);
  put(elem("a", divByZero()), 1);
  std::vector<Store::Entry> entries;
  EXPECT_EQ(fatalOf([&] { entries = store.ordered(); }), "");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(display(entries[0].value), "1");
  EXPECT_EQ(display(entries[1].value), "2");
  EXPECT_EQ(entries[2].key.text(*symbols), "c");
  EXPECT_EQ(fatalOf([&] { entries[0].key.text(*symbols); }), "divide by zero");
}

TEST_F(StoreLazyKeys, PendingIndexesThatSucceedTakeTheirPlaceInTheOrder) {
  const auto pendingIndex = [](const char* digits) { return Integer::pending(decimal, digits); };
  put(elem("a", pendingIndex("3")), 3);
  put("b", 0);
  put(elem("a", pendingIndex("10")), 10);
  store.tick(elem("a", pendingIndex("2")), IntVal(Integer::of(2)));
  store.tick(elem("a", pendingIndex("3")), IntVal(Integer::of(33)));
  std::string out;
  for (const auto& e : store.ordered()) out += e.key.text(*symbols) + "=" + display(e.value) + ",";
  EXPECT_EQ(out, "a10=10,a2=2,a3=33,b=0,");
}

// ---- the store against a reference ----

// The reference store: an ordered map from whole key texts to values (std::string orders
// by unsigned byte code, as keys are ordered) and a queue of recorded replacements. It
// knows the whole text of a key whose index is pending, and models only when that index is
// computed: a comparison reads two keys from the first character up to the first
// difference or the end of one, and reading a key past its known part computes it. Every
// lookup and insertion compares its key with every stored key.
class Reference {
 public:
  struct RefKey {
    std::string text;
    size_t known;  // all but a pending index
    int pending;   // the pending index's number, or -1
  };
  std::vector<bool> computed;  // by pending index number

  int newPending() {
    computed.push_back(false);
    return static_cast<int>(computed.size()) - 1;
  }
  std::optional<int64_t> locate(RefKey k) {
    meetAll(k);
    auto it = map_.find(k.text);
    return it == map_.end() ? std::nullopt : std::optional<int64_t>(it->second.value);
  }
  void update(RefKey k, int64_t v) {
    meetAll(k);
    auto [it, added] = map_.try_emplace(k.text, Stored{k.known, k.pending, v});
    if (!added) it->second.value = v;
  }
  void tick(const RefKey& k, int64_t v) { recorded_.push_back({k, v}); }
  bool recordedNothing() const { return recorded_.empty(); }
  std::optional<int64_t> tack(const RefKey& k) {
    apply();
    return locate(k);
  }
  // key=value, in order; a key still pending shows its known part and "?". A traversal
  // compares neighbours, so it computes a pending key when another key begins with its
  // known part.
  std::string ordered() {
    apply();
    for (auto& [text, s] : map_) {
      if (s.known == text.size()) continue;
      const std::string_view name(text.data(), s.known);
      for (const auto& [other, o] : map_)
        if (&o != &s && other.starts_with(name)) {
          readPast(s.known, text, s.pending);
          break;
        }
    }
    std::string out;
    for (const auto& [text, s] : map_)
      out += (s.known == text.size() ? text : text.substr(0, s.known) + "?") + "=" + std::to_string(s.value) +
             ",";
    return out;
  }

 private:
  struct Stored {
    size_t known;
    int pending;
    int64_t value;
  };
  void readPast(size_t& known, const std::string& text, int pending) {
    known = text.size();
    computed[pending] = true;
  }
  void meetAll(RefKey& k) {
    for (auto& [text, s] : map_) {
      for (size_t i = 0;; ++i) {
        if (i == k.known && k.known < k.text.size()) readPast(k.known, k.text, k.pending);
        if (i == s.known && s.known < text.size()) readPast(s.known, text, s.pending);
        if (i == k.text.size() || i == text.size() || k.text[i] != text[i]) break;
      }
    }
  }
  void apply() {
    for (auto& [k, v] : recorded_) update(k, v);
    recorded_.clear();
  }
  std::map<std::string, Stored> map_;
  std::deque<std::pair<RefKey, int64_t>> recorded_;
};

// The real store's traversal in the reference's form, computing nothing.
std::string listing(Store& store, const Symbols& symbols) {
  std::string out;
  for (const auto& e : store.ordered())
    out += (e.key.resolved() ? e.key.text(symbols) : e.key.knownPart(symbols) + "?") + "=" +
           display(e.value) + ",";
  return out;
}

// One random sequence of operations, run on the store and on the reference at once.
class Sequence {
 public:
  // narrow: few names and small indexes, so that ticks to one key meet while others wait.
  Sequence(uint64_t seed, int pendingPercent, bool narrow)
      : seed_(seed), pendingPercent_(pendingPercent), narrow_(narrow), rng_(seed) {}

  // Runs the steps; stops at the first disagreement and reports it with the steps so far.
  void run(int steps) {
    for (int n = 0; n < steps; ++n)
      if (!step()) return;
  }

 private:
  struct Made {
    Key key;
    Reference::RefKey ref;
    std::string cacheName;  // a variable: the name its action's cache is kept under
  };

  uint64_t pick(uint64_t n) { return rng_() % n; }

  // Array suffixes in random order (so the array grows and takes over sparse ones),
  // negative and far ones, the edges of the word and immediate ranges, and beyond int64.
  std::string indexText() {
    if (narrow_ && pick(4) != 0) return std::to_string(pick(16));
    static const char* const kEdges[] = {"0",
                                         "10",
                                         "2147483647",
                                         "4294967295",
                                         "4294967296",
                                         "4611686018427387903",
                                         "4611686018427387904",
                                         "-4611686018427387904",
                                         "-4611686018427387905",
                                         "9223372036854775807",
                                         "-9223372036854775808",
                                         "-1"};
    static const char* const kBig[] = {"9223372036854775808", "-9223372036854775809", "100000000000000000000",
                                       "12345678901234567890123456789012345678901234567890",
                                       "-12345678901234567890123456789012345678901234567890"};
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
        return std::to_string(pick(400));
      case 3:
        return std::to_string(pick(12));
      case 4:
        return std::to_string(-1 - static_cast<int64_t>(pick(300)));
      case 5:
        return std::to_string(1000 + pick(200000));
      case 6:
        return kEdges[pick(std::size(kEdges))];
      case 7:
        return kBig[pick(std::size(kBig))];
      default:
        return std::to_string(pick(40));
    }
  }

  Made makeKey() {
    // Identifiers, as vectors are named: some end in a digit, one is above 127.
    static const char* const kNames[] = {"a", "a1", "a0", "ab", "b", "B", "a_", "x9", "\xe9"};
    const std::string name = kNames[pick(narrow_ ? 3 : std::size(kNames))];
    const int form = static_cast<int>(pick(3));
    if (form == 0) {  // a variable, maybe written like an element: a3, a-1, a007, a-0
      static const char* const kTails[] = {"", "", "", "0", "00", "007", "10", "-1", "-0", "-01"};
      const std::string tail = pick(3) == 0 ? indexText() : kTails[pick(std::size(kTails))];
      const std::string text = name + tail;
      return {Key::variable(*symbols_, text), {text, text.size(), -1}, text};
    }
    const std::string index = indexText();
    const std::string text = name + index;
    const auto vector = ModStore::vectorName(*symbols_, name);
    int64_t word = 0;
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), word);
    const bool isWord = ec == std::errc() && end == index.data() + index.size();
    if (form == 1 && isWord)  // the word lane's key
      return {Key::element(*symbols_, vector, word), {text, text.size(), -1}, ""};
    if (static_cast<int>(pick(100)) < pendingPercent_) {
      const int number = ref_.newPending();
      pendings_.push_back(Integer::pending(decimal, index));
      return {Key::element(*symbols_, vector, IntVal(pendings_.back())), {text, name.size(), number}, ""};
    }
    const Integer i = isWord && pick(2) ? Integer::of(word) : Integer::fromDecimal(index);
    return {Key::element(*symbols_, vector, IntVal(i)), {text, text.size(), -1}, ""};
  }

  static std::string shown(const Value* v) { return v == nullptr ? "absent" : display(*v); }
  static std::string shown(std::optional<int64_t> v) { return v ? std::to_string(*v) : "absent"; }

  bool step() {
    const int op = static_cast<int>(pick(100));
    if (op >= 97) {  // a new run over the same names; the actions' caches stay
      store_ = Store(symbols_);
      ref_ = Reference();
      pendings_.clear();
      recent_.clear();
      trail_ += "new store\n";
      return true;
    }
    if (op >= 92) {
      trail_ += "ordered\n";
      const std::string got = listing(store_, *symbols_);
      return agree("ordered", got, ref_.ordered());
    }
    // Programs come back to their keys: a recent one, or a new one.
    if (recent_.empty() || pick(3) != 0) {
      recent_.push_back(makeKey());
      if (recent_.size() > 6) recent_.pop_front();
    }
    const Made m = recent_[pick(recent_.size())];
    Store::PlainCache* cache = m.cacheName.empty() || pick(3) == 0 ? nullptr : &caches_[m.cacheName];
    const std::string what =
        m.ref.text + (m.ref.pending >= 0 ? " (pending)" : "") + (cache ? " (cached)" : "");
    if (op < 40) {
      const int64_t v = ++values_;
      trail_ += "tick " + what + " = " + std::to_string(v) + "\n";
      const Value value = IntVal(Integer::of(v));
      if (pick(2) == 0 || !(cache ? store_.tickWord(m.key, v, *cache) : store_.tickWord(m.key, v))) {
        if (cache)
          store_.tick(m.key, value, *cache);
        else
          store_.tick(m.key, value);
      }
      ref_.tick(m.ref, v);
      return agree("tick", "", "");
    }
    // locate and update only where no tick waits: a quiet store applies a tick at once.
    if (op < 70 || !ref_.recordedNothing()) {
      trail_ += "tack " + what + "\n";
      const std::string got = shown(cache ? store_.tack(m.key, *cache) : store_.tack(m.key));
      return agree("tack", got, shown(ref_.tack(m.ref)));
    }
    if (op < 80) {
      const int64_t v = ++values_;
      trail_ += "update " + what + " = " + std::to_string(v) + "\n";
      store_.update(m.key, IntVal(Integer::of(v)));
      ref_.update(m.ref, v);
      return agree("update", "", "");
    }
    trail_ += "locate " + what + "\n";
    const std::string got = shown(store_.locate(m.key));
    return agree("locate", got, shown(ref_.locate(m.ref)));
  }

  // The result, and then which pending indexes are computed.
  bool agree(const char* op, const std::string& got, const std::string& want) {
    std::string problem;
    if (got != want) problem = std::string(op) + " gives " + got + ", the reference " + want;
    for (size_t i = 0; problem.empty() && i < pendings_.size(); ++i)
      if (pendings_[i].computed() != ref_.computed[i])
        problem =
            "pending index " + pendings_[i].toString() + (ref_.computed[i] ? " not computed" : " computed");
    if (problem.empty()) return true;
    ADD_FAILURE() << "seed " << seed_ << ": " << problem << ", after:\n" << trail_;
    return false;
  }

  uint64_t seed_;
  int pendingPercent_;
  bool narrow_;
  std::mt19937_64 rng_;
  std::shared_ptr<Symbols> symbols_ = std::make_shared<Symbols>();
  Store store_{symbols_};
  Reference ref_;
  std::map<std::string, Store::PlainCache> caches_;  // one per variable, as its action keeps
  std::vector<Integer> pendings_;                    // by number
  std::deque<Made> recent_;
  int64_t values_ = 0;
  std::string trail_;
};

TEST(StoreAgainstReference, RandomSequences) {
  // Without pending keys the store stays quiet and its fast forms run; with them it waits.
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    const int pendingPercent[] = {0, 5, 30, 30};
    Sequence(seed, pendingPercent[seed % 4], seed % 8 >= 4).run(300);
  }
}

}  // namespace
