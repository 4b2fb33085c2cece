#include "core/ModStore.hpp"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/ModCharClass.hpp"

namespace ModStore {

using ModCharClass::isDigit;

// ---- symbols ----

SymbolId Symbols::intern(std::string_view name) {
  auto it = ids_.find(name);
  if (it != ids_.end()) return it->second;
  const auto id = static_cast<SymbolId>(names_.size());
  names_.emplace_back(name);
  // The map's key is a view into the string held by names_; a deque does not move its elements
  // when it grows at the end, so the view stays valid.
  ids_.emplace(names_.back(), id);
  return id;
}

namespace {
void appendInt(std::string& out, int64_t v) {
  // The longest int64_t text has 20 characters (a minus and 19 digits), so the conversion cannot
  // run out of room.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  out.append(buf, end);
}

// Where the suffix of a key text begins: the longest tail that is an integer's display
// form ("0", digits without a leading zero, or "-" and such digits), or the end.
size_t suffixStart(std::string_view text) {
  const size_t n = text.size();
  size_t d = n;
  while (d > 0 && isDigit(text[d - 1])) --d;
  if (d == n) return n;
  if (d > 0 && text[d - 1] == '-' && text[d] != '0') return d - 1;
  size_t p = d;
  while (p < n && text[p] == '0') ++p;
  return p == n ? n - 1 : p;
}
}  // namespace

VectorName vectorName(Symbols& symbols, std::string_view name) {
  return VectorName{symbols.intern(name), !name.empty() && isDigit(name.back())};
}

// ---- keys ----

Key Key::fromText(Symbols& symbols, std::string_view text) {
  Key k;
  const size_t s = suffixStart(text);
  k.base_ = symbols.intern(text.substr(0, s));
  if (s == text.size()) return k;
  const std::string_view suffix = text.substr(s);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), v);
  if (ec == std::errc() && end == suffix.data() + suffix.size()) {
    k.kind_ = Kind::Word;
    k.small_ = v;
  } else {
    k.kind_ = Kind::Big;
    k.extra_ = std::make_shared<const Extra>(Extra{std::string(suffix), Value(), false});
  }
  return k;
}

Key Key::variable(Symbols& symbols, std::string_view name) { return fromText(symbols, name); }

Key Key::elementSlow(Symbols& symbols, const VectorName& name, const Value& index) {
  if (index.isInt()) {
    const auto& i = index.integer();
    if (!i.computed()) {
      Key k;
      k.base_ = name.id;
      k.kind_ = Kind::Pending;
      k.extra_ = std::make_shared<const Extra>(Extra{std::string(), index, name.endsWithDigit});
      return k;
    }
    int64_t v = 0;
    if (i.toInt64(v) && (v < 0 || !name.endsWithDigit)) {
      Key k;
      k.base_ = name.id;
      k.kind_ = Kind::Word;
      k.small_ = v;
      return k;
    }
  }
  std::string text = symbols.name(name.id);
  ModValue::appendDisplay(text, index);
  return fromText(symbols, text);
}

void Key::appendText(std::string& out, const Symbols& symbols) const {
  out += symbols.name(base_);
  appendSuffix(out);
}

void Key::appendSuffix(std::string& out) const {
  switch (kind_) {
    case Kind::Plain:
      break;
    case Kind::Word:
      appendInt(out, small_);
      break;
    case Kind::Big:
      out += extra_->bigSuffix;
      break;
    case Kind::Pending:
      ModValue::appendDisplay(out, extra_->index);
      break;
  }
}

std::string Key::text(const Symbols& symbols) const {
  std::string s;
  appendText(s, symbols);
  return s;
}

Key Key::resolve(Symbols& symbols) const {
  if (kind_ != Kind::Pending) return *this;
  // The index must be computed before element sees it, or elementSlow would hand back another
  // Pending key.
  extra_->index.integer().force();
  return element(symbols, VectorName{base_, extra_->endsWithDigit}, extra_->index);
}

// ---- store ----

Store::Store(std::shared_ptr<Symbols> symbols) : symbols_(std::move(symbols)), id_(symbols_->newStoreId()) {}
// A move keeps id_ and hands over the heap-allocated bases, so a PlainCache filled earlier still
// points at the right Base.
Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&&) noexcept = default;
Store::~Store() = default;

Store::Base& Store::base(SymbolId id) {
  if (id < bases_.size() && bases_[id]) return *bases_[id];
  // Growing moves the unique_ptrs and not the Bases, which is what lets PlainCache hold a raw
  // pointer. Sizing for the whole symbol table saves a resize per new name.
  if (id >= bases_.size()) bases_.resize(std::max<size_t>(id + 1, symbols_->size()));
  auto& b = bases_[id];
  if (!b) b = std::make_unique<Base>();
  return *b;
}

// The entries outside fastSlot: sparse and big suffixes.
const Value* Store::findSlow(const Key& key) {
  if (key.base_ >= bases_.size() || !bases_[key.base_]) return nullptr;
  Base& b = *bases_[key.base_];
  if (key.kind_ == Key::Kind::Word) {
    auto it = b.sparse.find(key.small_);
    return it == b.sparse.end() ? nullptr : &it->second;
  }
  if (key.kind_ == Key::Kind::Big) {
    auto it = b.big.find(key.extra_->bigSuffix);
    return it == b.big.end() ? nullptr : &it->second;
  }
  return nullptr;
}

void Store::insert(const Key& key, Value value) {
  Base& b = base(key.base_);
  switch (key.kind_) {
    case Key::Kind::Plain:
      if (!b.plain) ++b.count;
      b.plain = std::move(value);
      return;
    case Key::Kind::Word: {
      const int64_t v = key.small_;
      const uint64_t size = b.dense.size();
      if (v >= 0 && static_cast<uint64_t>(v) < size) {
        if (!b.dense[v]) ++b.count;
        b.dense[v] = std::move(value);
        return;
      }
      // Grow the array when the suffix lies near its end; far ones stay sparse.
      if (v >= 0 && static_cast<uint64_t>(v) <= 2 * size + 64 && v < (int64_t(1) << 32)) {
        b.dense.resize(v + 1);
        for (auto it = b.sparse.begin(); it != b.sparse.end();) {
          if (it->first >= 0 && static_cast<uint64_t>(it->first) <= static_cast<uint64_t>(v)) {
            b.dense[it->first] = std::move(it->second);
            it = b.sparse.erase(it);
          } else {
            ++it;
          }
        }
        if (!b.dense[v]) ++b.count;
        b.dense[v] = std::move(value);
        return;
      }
      auto [it, added] = b.sparse.insert_or_assign(v, std::move(value));
      (void)it;
      if (added) ++b.count;
      return;
    }
    case Key::Kind::Big: {
      auto [it, added] = b.big.insert_or_assign(key.extra_->bigSuffix, std::move(value));
      (void)it;
      if (added) ++b.count;
      return;
    }
    case Key::Kind::Pending:
      return;
  }
}

bool Store::anyKeyStartsWith(const std::string& prefix) {
  for (SymbolId id = 0; id < bases_.size(); ++id) {
    const Base* b = bases_[id].get();
    if (b == nullptr || b->count == 0) continue;
    const std::string& name = symbols_->name(id);
    if (name.starts_with(prefix)) return true;
    if (!prefix.starts_with(name)) continue;
    // The base is shorter: some suffix must continue it.
    const std::string_view rest = std::string_view(prefix).substr(name.size());
    if (!isDigit(rest[0]) && rest[0] != '-') continue;
    std::string t;
    auto matches = [&](int64_t v) {
      t.clear();
      appendInt(t, v);
      return std::string_view(t).starts_with(rest);
    };
    for (size_t i = 0; i < b->dense.size(); ++i)
      if (b->dense[i] && matches(static_cast<int64_t>(i))) return true;
    for (const auto& [v, value] : b->sparse)
      if (matches(v)) return true;
    for (const auto& [s, value] : b->big)
      if (std::string_view(s).starts_with(rest)) return true;
  }
  return false;
}

void Store::settleStoredFor(const std::string& text) {
  for (size_t i = 0; i < unresolved_.size();) {
    const std::string& known = unresolved_[i].key.knownPart(*symbols_);
    if (text.starts_with(known)) {
      // Comparing with it reads past its name: its index is computed now.
      Unresolved u = std::move(unresolved_[i]);
      unresolved_.erase(unresolved_.begin() + static_cast<ptrdiff_t>(i));
      // The next entry has slid into slot i, so i stays. Going front to back inserts older entries
      // first, and a later one wins if two resolve to the same text.
      insert(u.key.resolve(*symbols_), std::move(u.value));
    } else {
      ++i;
    }
  }
}

Key Store::settle(const Key& key) {
  if (key.resolved()) return key;
  const std::string name = key.knownPart(*symbols_);
  // A stored pending key whose name is a shorter prefix is read past its name first.
  for (size_t i = 0; i < unresolved_.size();) {
    const std::string& known = unresolved_[i].key.knownPart(*symbols_);
    // With a[i] stored and ab[j] asked for, the second character of the stored key decides, so i
    // is needed.
    if (known.size() < name.size() && name.starts_with(known)) {
      Unresolved u = std::move(unresolved_[i]);
      unresolved_.erase(unresolved_.begin() + static_cast<ptrdiff_t>(i));
      insert(u.key.resolve(*symbols_), std::move(u.value));
    } else {
      ++i;
    }
  }
  // Must follow the loop, which may have stored a new match: a[i] with i = 12 becomes a12, and
  // that starts with the name a1.
  if (anyKeyStartsWith(name)) return key.resolve(*symbols_);
  // Stored pending keys with the same or a longer name also force the computation, because their
  // names run through the whole of this one.
  for (const auto& u : unresolved_)
    if (u.key.knownPart(*symbols_).starts_with(name)) return key.resolve(*symbols_);
  return key;
}

// The pointer leads into the store; a later write may replace the value or move it when the dense
// array grows.
const Value* Store::locate(const Key& key) {
  const Key k = settle(key);
  if (!k.resolved()) return nullptr;  // no stored key could be equal to it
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
  // Older pending entries go in before this one, so that if one resolves to the same text the
  // newer value replaces it.
  if (!unresolved_.empty()) settleStoredFor(k.text(*symbols_));
  insert(k, std::move(value));
}

void Store::applyPending() {
  while (!pending_.empty()) {
    Entry e = std::move(pending_.front());
    pending_.pop_front();
    update(e.key, std::move(e.value));
  }
  // The queue is empty by now, so unresolved_ alone decides.
  quiet_ = unresolved_.empty();
}

void Store::tickSlow(const Key& key, Value value) {
  if (quiet_ && key.resolved()) {
    insert(key, std::move(value));
    return;
  }
  // Once something waits, quiet_ is false and later writes queue behind it even when their keys
  // are computed, which keeps replacements in order.
  pending_.push_back({key, std::move(value)});
  quiet_ = false;
}

const Value* Store::tackSlow(const Key& key) {
  applyPending();
  const Value* v = key.resolved() && unresolved_.empty() ? find(key) : locate(key);
  // locate may have settled the last unresolved entry, so the fast paths can open again.
  quiet_ = pending_.empty() && unresolved_.empty();
  return v;
}

std::vector<Store::Entry> Store::ordered() {
  applyPending();
  struct Item {
    std::string text;  // the whole text, or for a pending key its known part
    Key key;
    const Value* value;
  };
  std::vector<Item> items;
  for (SymbolId id = 0; id < bases_.size(); ++id) {
    const Base* b = bases_[id].get();
    if (b == nullptr || b->count == 0) continue;
    Key k;
    k.base_ = id;
    auto add = [&](const Key& key, const Value& v) { items.push_back({key.text(*symbols_), key, &v}); };
    if (b->plain) add(k, *b->plain);
    k.kind_ = Key::Kind::Word;
    for (size_t i = 0; i < b->dense.size(); ++i) {
      if (!b->dense[i]) continue;
      k.small_ = static_cast<int64_t>(i);
      add(k, *b->dense[i]);
    }
    for (const auto& [v, value] : b->sparse) {
      k.small_ = v;
      add(k, value);
    }
    for (const auto& [s, value] : b->big) add(Key::fromText(*symbols_, symbols_->name(id) + s), value);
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
