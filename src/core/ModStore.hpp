#pragma once
// The store: a map from key text to value, ordered by character code. A key is a name,
// or a vector's name followed by the display form of an index that may still be pending;
// such a key is computed only when a comparison reaches past the name. Replacements are
// recorded and applied in order when the store is next read.
//
// Arrangement: every key text is split once into a base and a decimal suffix (the longest
// suffix that is an integer's display form), so that a3, a[3] and a0[3]... meet in one
// entry and elements of one vector sit in an array. Order is only made for the outcome.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ModValue.hpp"

namespace ModStore {

using ModValue::Value;
using SymbolId = uint32_t;

// Interned names; shared by the parsed program and the store of its run.
class Symbols {
 public:
  SymbolId intern(std::string_view name);
  const std::string& name(SymbolId id) const { return names_[id]; }
  size_t size() const { return names_.size(); }
  // Tells the stores made over this table apart (for caches kept by actions).
  uint64_t newStoreId() { return ++stores_; }

 private:
  uint64_t stores_ = 0;
  std::deque<std::string> names_;
  std::unordered_map<std::string_view, SymbolId> ids_;
};

// A vector's name as written, prepared once for the keys of its elements.
struct VectorName {
  SymbolId id = 0;
  bool endsWithDigit = false;
};
VectorName vectorName(Symbols& symbols, std::string_view name);

class Key {
 public:
  Key() = default;
  // A variable: the name as written.
  static Key variable(Symbols& symbols, std::string_view name);
  // An element: the vector's name followed by the display form of the index.
  static Key element(Symbols& symbols, const VectorName& name, const Value& index) {
    const auto& i = index.integer();
    if (index.isInt() && i.isImmediate() && (i.immediate() < 0 || !name.endsWithDigit)) {
      Key k;  // the usual case: the suffix is the index itself
      k.base_ = name.id;
      k.kind_ = Kind::Word;
      k.small_ = i.immediate();
      return k;
    }
    return elementSlow(symbols, name, index);
  }
  // The same for a small computed index.
  static Key element(Symbols& symbols, const VectorName& name, int64_t index) {
    if (index < 0 || !name.endsWithDigit) {
      Key k;
      k.base_ = name.id;
      k.kind_ = Kind::Word;
      k.small_ = index;
      return k;
    }
    return elementSlow(symbols, name, Value::intVal(ModInteger::Integer::of(index)));
  }
  // Any key text.
  static Key fromText(Symbols& symbols, std::string_view text);

  bool resolved() const { return kind_ != Kind::Pending; }
  // The key text (computing a pending index).
  void appendText(std::string& out, const Symbols& symbols) const;
  std::string text(const Symbols& symbols) const;
  // The same key with its index computed.
  Key resolve(Symbols& symbols) const;
  // The part known without computing: the whole text, or a pending key's vector name.
  const std::string& knownPart(const Symbols& symbols) const { return symbols.name(base_); }
  // The rest of the text after the base (computing a pending index).
  void appendSuffix(std::string& out) const;

 private:
  friend class Store;
  enum class Kind : uint8_t { Plain, Word, Big, Pending };
  static Key elementSlow(Symbols& symbols, const VectorName& name, const Value& index);
  struct Extra {
    std::string bigSuffix;  // Big: the suffix text
    Value index;            // Pending: the index not yet computed
    bool endsWithDigit = false;
  };
  SymbolId base_ = 0;  // the base; for a pending key the vector's name
  Kind kind_ = Kind::Plain;
  int64_t small_ = 0;
  std::shared_ptr<const Extra> extra_;
};

class Store {
  struct Base;

 public:
  // Where an action found its plain variable in a store: later reads and writes by the same
  // action go straight there while no replacement is pending.
  struct PlainCache {
    uint64_t store = 0;
    Base* base = nullptr;
  };

  explicit Store(std::shared_ptr<Symbols> symbols);
  Store(Store&&) noexcept;
  Store& operator=(Store&&) noexcept;
  ~Store();

  Symbols& symbols() { return *symbols_; }

  // The store as it stands, recorded replacements aside. Comparisons may compute the
  // pending parts of this key and of stored keys, as far as they must.
  const Value* locate(const Key& key);
  void update(const Key& key, Value value);

  // Nothing recorded and no stored key pending: lookups and writes need no comparison.
  bool quiet() const { return quiet_; }

  [[gnu::always_inline]] const Value* tack(const Key& key, PlainCache& cache) {
    if (quiet() && key.kind_ == Key::Kind::Plain) {
      Base& b = cached(key, cache);
      return b.plain ? &*b.plain : nullptr;
    }
    return tack(key);
  }
  void tick(const Key& key, Value value, PlainCache& cache) {
    if (quiet() && key.kind_ == Key::Kind::Plain) {
      Base& b = cached(key, cache);
      if (!b.plain) ++b.count;
      b.plain = std::move(value);
      return;
    }
    tick(key, std::move(value));
  }

  // Applies the recorded replacements, then locates.
  const Value* tack(const Key& key) {
    if (quiet_ && key.resolved()) return find(key);
    return tackSlow(key);
  }
  // The integer lane of an assignment to a plain variable that exists: false when it must
  // take the general way.
  [[gnu::always_inline]] bool tickWord(const Key& key, int64_t v, PlainCache& cache) {
    if (!quiet_ || key.kind_ != Key::Kind::Plain) return false;
    Base& b = cached(key, cache);
    if (!b.plain) return false;
    b.plain->setInteger(ModInteger::Integer::of(v));
    return true;
  }
  // The same for any key, an entry that exists in a base's variable or array.
  [[gnu::always_inline]] bool tickWord(const Key& key, int64_t v) {
    std::optional<Value>* slot = quiet_ ? fastSlot(key) : nullptr;
    if (slot == nullptr || !*slot) return false;
    (*slot)->setInteger(ModInteger::Integer::of(v));
    return true;
  }

  // Records a replacement; applied when the store is next read.
  [[gnu::always_inline]] void tick(const Key& key, Value value) {
    // Applying now is invisible when it cannot compute anything.
    if (quiet_ && key.resolved() && replace(key, value)) return;
    tickSlow(key, std::move(value));
  }
  void applyPending();

  struct Entry {
    Key key;
    Value value;
  };
  // Every entry in ascending key order, after the recorded replacements; keys still
  // pending are computed only where the ordering needs them.
  std::vector<Entry> ordered();

 private:
  struct Base {
    std::optional<Value> plain;
    std::vector<std::optional<Value>> dense;  // suffixes 0, 1, 2, ...
    std::unordered_map<int64_t, Value> sparse;
    std::map<std::string, Value> big;
    size_t count = 0;
  };
  struct Unresolved {
    Key key;
    Value value;
  };
  const Value* tackSlow(const Key& key);
  void tickSlow(const Key& key, Value value);
  // Replaces the value of an entry that exists, in place; false when there is none.
  bool replace(const Key& key, Value& value) {
    std::optional<Value>* slot = fastSlot(key);
    if (slot == nullptr || !*slot) return false;
    **slot = std::move(value);
    return true;
  }
  // Where a name's variable, or an element inside its base's array, is kept (filled or
  // not); nullptr for the entries kept elsewhere.
  std::optional<Value>* fastSlot(const Key& key) {
    if (key.base_ >= bases_.size() || !bases_[key.base_]) return nullptr;
    Base& b = *bases_[key.base_];
    if (key.kind_ == Key::Kind::Plain) return &b.plain;
    if (key.kind_ == Key::Kind::Word && key.small_ >= 0 && static_cast<uint64_t>(key.small_) < b.dense.size())
      return &b.dense[key.small_];
    return nullptr;
  }
  Base& base(SymbolId id);
  Base& cached(const Key& key, PlainCache& cache) {
    if (cache.store != id_) {
      cache.base = &base(key.base_);  // a base never moves while the store lives
      cache.store = id_;
    }
    return *cache.base;
  }
  const Value* find(const Key& key) {
    if (const std::optional<Value>* slot = fastSlot(key)) return *slot ? &**slot : nullptr;
    return findSlow(key);
  }
  const Value* findSlow(const Key& key);
  void insert(const Key& key, Value value);
  Key settle(const Key& key);  // computes the key if the store holds a key it must meet
  void settleStoredFor(const std::string& text);
  bool anyKeyStartsWith(const std::string& prefix);

  std::shared_ptr<Symbols> symbols_;
  uint64_t id_;
  std::vector<std::unique_ptr<Base>> bases_;
  std::vector<Unresolved> unresolved_;
  std::deque<Entry> pending_;
  bool quiet_ = true;  // pending_ and unresolved_ are empty
};

}  // namespace ModStore
