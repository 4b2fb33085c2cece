#include "core/ModStore.hpp"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "core/ModCharClass.hpp"

namespace ModStore {

using ModCharClass::isDigit;

Store::Store(std::shared_ptr<Symbols> symbols) : symbols_(std::move(symbols)), id_(symbols_->newStoreId()) {}
Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&&) noexcept = default;
Store::~Store() = default;

// ---- layout ----

const Value* Store::Base::findElsewhere(const Key& key) const {
  if (key.kind() == Key::Kind::Word) {
    auto it = sparse.find(key.word());
    return it == sparse.end() ? nullptr : &it->second;
  }
  if (key.kind() == Key::Kind::Big) {
    auto it = big.find(key.bigSuffix());
    return it == big.end() ? nullptr : &it->second;
  }
  return nullptr;
}

void Store::Base::put(const Key& key, Value value) {
  const auto fill = [&](std::optional<Value>& s) {
    if (!s) ++count;
    s = std::move(value);
  };
  switch (key.kind()) {
    case Key::Kind::Plain:
      return fill(plain);
    case Key::Kind::Big:
      if (big.insert_or_assign(key.bigSuffix(), std::move(value)).second) ++count;
      return;
    case Key::Kind::Pending:  // never: pending keys wait outside the layout
      return;
    case Key::Kind::Word:
      break;
  }
  const int64_t v = key.word();
  if (v >= 0 && static_cast<uint64_t>(v) < dense.size()) return fill(dense[v]);
  // The array grows to take a suffix that lies near its end, and takes over the sparse
  // suffixes it then covers; far ones and negative ones stay sparse.
  if (v >= 0 && static_cast<uint64_t>(v) <= 2 * dense.size() + 64 && v < (int64_t(1) << 32)) {
    dense.resize(static_cast<size_t>(v) + 1);
    for (auto it = sparse.begin(); it != sparse.end();) {
      if (it->first >= 0 && it->first <= v) {
        dense[it->first] = std::move(it->second);
        it = sparse.erase(it);
      } else {
        ++it;
      }
    }
    return fill(dense[v]);
  }
  if (sparse.insert_or_assign(v, std::move(value)).second) ++count;
}

template <class F>
bool Store::Base::any(SymbolId id, F f) const {
  if (plain && f(Key::ofBase(id), *plain)) return true;
  for (size_t i = 0; i < dense.size(); ++i)
    if (dense[i] && f(Key::ofWord(id, static_cast<int64_t>(i)), *dense[i])) return true;
  for (const auto& [v, value] : sparse)
    if (f(Key::ofWord(id, v), value)) return true;
  for (const auto& [s, value] : big)
    if (f(Key::ofBig(id, s), value)) return true;
  return false;
}

Store::Base& Store::base(SymbolId id) {
  if (id >= bases_.size()) bases_.resize(std::max<size_t>(id + 1, symbols_->size()));
  auto& b = bases_[id];
  if (!b) b = std::make_unique<Base>();
  return *b;
}

const Value* Store::findElsewhere(const Key& key) const {
  const Base* b = baseOf(key.base());
  return b == nullptr ? nullptr : b->findElsewhere(key);
}

void Store::insert(const Key& key, Value value) { base(key.base()).put(key, std::move(value)); }

// ---- the four operations ----

const Value* Store::locate(const Key& key) {
  const Key k = settle(key);
  if (!k.resolved()) return nullptr;  // no stored key can be equal to it
  if (!unresolved_.empty()) settleStoredFor(k.text(*symbols_));
  return find(k);
}

void Store::update(const Key& key, Value value) {
  const Key k = settle(key);
  if (!k.resolved()) {
    unresolved_.push_back({k, std::move(value)});
    quiet_ = false;
    return;
  }
  if (!unresolved_.empty()) settleStoredFor(k.text(*symbols_));
  insert(k, std::move(value));
}

// ---- laziness ----

const Value* Store::applyAndLocate(const Key& key) {
  applyPending();
  const Value* v = locate(key);
  requiet();
  return v;
}

void Store::record(const Key& key, Value value) {
  pending_.push_back({key, std::move(value)});
  quiet_ = false;
}

void Store::applyPending() {
  while (!pending_.empty()) {
    Entry e = std::move(pending_.front());
    pending_.pop_front();
    update(e.key, std::move(e.value));
  }
  requiet();
}

// Computes the stored pending keys for which readsPast(name) holds, and puts them in the
// layout. None of them can meet another stored pending key: no stored name begins another.
template <class Reads>
void Store::resolveStored(Reads readsPast) {
  for (size_t i = 0; i < unresolved_.size();) {
    if (!readsPast(unresolved_[i].key.knownPart(*symbols_))) {
      ++i;
      continue;
    }
    Unresolved u = std::move(unresolved_[i]);
    unresolved_.erase(unresolved_.begin() + static_cast<ptrdiff_t>(i));
    insert(u.key.resolve(*symbols_), std::move(u.value));
  }
}

void Store::settleStoredFor(const std::string& text) {
  resolveStored([&](const std::string& name) { return text.starts_with(name); });
}

Key Store::settle(const Key& key) {
  if (key.resolved()) return key;
  const std::string& name = key.knownPart(*symbols_);  // names never move
  // A stored pending key whose name is shorter and begins this one is read past its name.
  resolveStored(
      [&](const std::string& known) { return known.size() < name.size() && name.starts_with(known); });
  if (anyKeyStartsWith(name)) return key.resolve(*symbols_);
  for (const auto& u : unresolved_)
    if (u.key.knownPart(*symbols_).starts_with(name)) return key.resolve(*symbols_);
  return key;
}

bool Store::anyKeyStartsWith(const std::string& prefix) const {
  std::string suffix;
  for (SymbolId id = 0; id < bases_.size(); ++id) {
    const Base* b = bases_[id].get();
    if (b == nullptr || b->count == 0) continue;
    const std::string& name = symbols_->name(id);
    if (name.starts_with(prefix)) return true;
    if (!prefix.starts_with(name)) continue;
    // The base is shorter: some suffix must continue it.
    const std::string_view rest = std::string_view(prefix).substr(name.size());
    if (!isDigit(rest[0]) && rest[0] != '-') continue;
    const bool found = b->any(id, [&](const Key& k, const Value&) {
      suffix.clear();
      k.appendSuffix(suffix);
      return std::string_view(suffix).starts_with(rest);
    });
    if (found) return true;
  }
  return false;
}

std::vector<Store::Entry> Store::ordered() {
  applyPending();
  struct Item {
    std::string text;  // the whole text, or for a pending key its vector's name
    Key key;
    const Value* value;
  };
  std::vector<Item> items;
  for (SymbolId id = 0; id < bases_.size(); ++id) {
    const Base* b = bases_[id].get();
    if (b == nullptr || b->count == 0) continue;
    b->any(id, [&](const Key& k, const Value& v) {
      items.push_back({k.text(*symbols_), k, &v});
      return false;
    });
  }
  for (const auto& u : unresolved_) items.push_back({u.key.knownPart(*symbols_), u.key, &u.value});

  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t(0));
  auto settleItem = [&](Item& it) {
    it.key = it.key.resolve(*symbols_);
    it.text = it.key.text(*symbols_);
  };
  // Reads both keys only as far as the first difference; a pending key is computed
  // when the comparison reaches past its name.
  auto less = [&](size_t x, size_t y) {
    Item& a = items[x];
    Item& b = items[y];
    for (;;) {
      const size_t n = std::min(a.text.size(), b.text.size());
      const int c = std::string_view(a.text).substr(0, n).compare(std::string_view(b.text).substr(0, n));
      if (c != 0) return c < 0;
      if (!a.key.resolved() && a.text.size() <= b.text.size()) {
        settleItem(a);
        continue;
      }
      if (!b.key.resolved() && b.text.size() <= a.text.size()) {
        settleItem(b);
        continue;
      }
      return a.text.size() < b.text.size();
    }
  };
  std::sort(order.begin(), order.end(), less);
  std::vector<Entry> out;
  out.reserve(items.size());
  for (size_t i : order) out.push_back({items[i].key, *items[i].value});
  return out;
}

}  // namespace ModStore
