#pragma once
// The store: the variables of a run, a map from key text (ModKey) to value, ordered by
// character code. Its interface is the four operations locate, update, tack and tick, and
// the ordered traversal of the outcome line; the rest of this header is the fast forms of
// tack and tick that actions use, and the layout they reach into.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ModFastPaths.hpp"
#include "core/ModKey.hpp"
#include "core/ModSymbols.hpp"
#include "core/ModValue.hpp"

namespace ModStore {

using ModKey::Key;
using ModKey::VectorName;
using ModKey::vectorName;
using ModSymbols::SymbolId;
using ModSymbols::Symbols;
using ModValue::Value;

class Store {
  struct Base;

 public:
  explicit Store(std::shared_ptr<Symbols> symbols);
  Store(Store&&) noexcept;  // a moved-from store is not used again
  Store& operator=(Store&&) noexcept;
  ~Store();

  Symbols& symbols() { return *symbols_; }

  // ---- the four operations ----

  // locate and update work on the entries as they stand, and are what tack and the
  // applying of recorded replacements are made of. A caller that has ticked since the last
  // read must not mix them in: a quiet store may have applied those ticks already.

  // The value under the key; nullptr when there is none. Changes no entry; may compute
  // pending keys (laziness, below).
  const Value* locate(const Key& key);
  // Inserts the key, or replaces its value, at once.
  void update(const Key& key, Value value);
  // Applies the recorded replacements, then locates. Never fails.
  const Value* tack(const Key& key) {
    if constexpr (ModFastPaths::enabled) {
      // Nothing to apply and no pending key to meet: to the entry without a comparison.
      if (quiet_ && key.resolved()) return find(key);
    }
    return applyAndLocate(key);
  }
  // Records the replacement of the key's value; applied, in order, at the next read.
  void tick(const Key& key, Value value) {
    if constexpr (ModFastPaths::enabled) {
      // Nothing pending: applying at once computes nothing, so nobody can tell; saves the
      // queue and the comparisons of applying it later.
      if (quiet_ && key.resolved()) return insert(key, std::move(value));
    }
    record(key, std::move(value));
  }

  struct Entry {
    Key key;
    Value value;
  };
  // Every entry in ascending key order, after the recorded replacements; keys still
  // pending are computed only where the ordering needs them.
  std::vector<Entry> ordered();

  // ---- fast forms for actions ----

  // An action's cache for the one plain variable it reads or writes: the base holding that
  // variable in the store it last ran on, so that its next reads and writes skip the table
  // of bases. Valid while that store lives: a base never moves, and the stores over one
  // name table have distinct ids. Used only while nothing is pending.
  struct PlainCache {
    uint64_t store = 0;
    Base* base = nullptr;
  };

  [[gnu::always_inline]] const Value* tack(const Key& key, PlainCache& cache) {
    if constexpr (ModFastPaths::enabled) {
      // A plain variable: straight to its base through the cache.
      if (quiet_ && key.kind() == Key::Kind::Plain) {
        Base& b = cached(key, cache);
        return b.plain ? &*b.plain : nullptr;
      }
    }
    return tack(key);
  }
  void tick(const Key& key, Value value, PlainCache& cache) {
    if constexpr (ModFastPaths::enabled) {
      // A plain variable: straight to its base through the cache, applied at once as in tick.
      if (quiet_ && key.kind() == Key::Kind::Plain) {
        Base& b = cached(key, cache);
        if (!b.plain) ++b.count;
        b.plain = std::move(value);
        return;
      }
    }
    tick(key, std::move(value));
  }
  // The word lane's tick: writes the word into the existing integer of an entry that
  // exists, without making a value; false (nothing done) when the caller must tick.
  [[gnu::always_inline]] bool tickWord(const Key& key, int64_t v, PlainCache& cache) {
    if constexpr (ModFastPaths::enabled) {
      // In place through the cache: no value made and moved for a counting assignment.
      if (quiet_ && key.kind() == Key::Kind::Plain) {
        Base& b = cached(key, cache);
        if (!b.plain) return false;
        b.plain->setInteger(ModInteger::Integer::of(v));
        return true;
      }
    }
    return false;
  }
  [[gnu::always_inline]] bool tickWord(const Key& key, int64_t v) {
    if constexpr (ModFastPaths::enabled) {
      // In place in the variable or the array: no value made and moved for an element.
      std::optional<Value>* s = quiet_ ? slot(key) : nullptr;
      if (s == nullptr || !*s) return false;
      (*s)->setInteger(ModInteger::Integer::of(v));
      return true;
    }
    return false;
  }

 private:
  // ---- layout ----
  // The entries of one base: its variable (the key without a suffix); word suffixes 0, 1,
  // 2, ... in an array while they lie near its end; other word suffixes in a hash map; big
  // suffixes by text. Every non-negative sparse suffix lies beyond the array's end.
  struct Base {
    std::optional<Value> plain;
    std::vector<std::optional<Value>> dense;
    std::unordered_map<int64_t, Value> sparse;
    std::map<std::string, Value> big;
    size_t count = 0;  // entries held

    // Where the key's entry is kept when it is the variable or in the array, filled or
    // not; nullptr for the others.
    std::optional<Value>* slot(const Key& key) {
      if (key.kind() == Key::Kind::Plain) return &plain;
      if (key.kind() == Key::Kind::Word && key.word() >= 0 &&
          static_cast<uint64_t>(key.word()) < dense.size())
        return &dense[key.word()];
      return nullptr;
    }
    const Value* findElsewhere(const Key& key) const;  // sparse and big
    void put(const Key& key, Value value);
    // Calls f(key, value) for each entry, in no particular order, until f returns true;
    // returns whether it did.
    template <class F>
    bool any(SymbolId id, F f) const;
  };
  Base* baseOf(SymbolId id) const { return id < bases_.size() ? bases_[id].get() : nullptr; }
  Base& base(SymbolId id);  // made when missing
  Base& cached(const Key& key, PlainCache& cache) {
    if (cache.store != id_) {
      cache.base = &base(key.base());
      cache.store = id_;
    }
    return *cache.base;
  }
  std::optional<Value>* slot(const Key& key) {
    Base* b = baseOf(key.base());
    return b == nullptr ? nullptr : b->slot(key);
  }
  // A resolved key's entry, found directly.
  const Value* find(const Key& key) {
    if (const std::optional<Value>* s = slot(key)) return *s ? &**s : nullptr;
    return findElsewhere(key);
  }
  const Value* findElsewhere(const Key& key) const;
  // A resolved key put in, with no stored pending key it must meet.
  void insert(const Key& key, Value value);

  // ---- laziness ----
  // Replacements: tick records them in pending_, and the next read (tack, ordered)
  // applies them in order through update.
  // Pending indexes: a comparison reads two keys up to their first difference, so it reads
  // a pending key past its vector's name only when the other key's text goes on from that
  // name. locate and update therefore compute their key when a stored key's text (as far
  // as known) begins with its name, and a stored pending key when their key's text begins
  // with its name, or their key is pending under a longer name that begins with it. A
  // pending key that meets none waits in unresolved_, outside the layout; no name there
  // begins another stored key.
  const Value* applyAndLocate(const Key& key);
  void record(const Key& key, Value value);
  void applyPending();
  Key settle(const Key& key);                     // the key, computed if it must be
  void settleStoredFor(const std::string& text);  // computes the stored keys that text meets
  template <class Reads>
  void resolveStored(Reads readsPast);
  bool anyKeyStartsWith(const std::string& prefix) const;
  void requiet() { quiet_ = pending_.empty() && unresolved_.empty(); }

  struct Unresolved {
    Key key;
    Value value;
  };
  std::shared_ptr<Symbols> symbols_;
  uint64_t id_;
  std::vector<std::unique_ptr<Base>> bases_;  // by the base's symbol
  std::vector<Unresolved> unresolved_;
  std::deque<Entry> pending_;
  bool quiet_ = true;  // pending_ and unresolved_ are empty
};

}  // namespace ModStore
