#pragma once
// The name table: every name and key base of a program is interned once, at parse time, so
// that the store finds a base by its number. One table serves the parsed program and the
// stores of its runs.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ModSymbols {

using SymbolId = uint32_t;

class Symbols {
 public:
  SymbolId intern(std::string_view name);
  const std::string& name(SymbolId id) const { return names_[id]; }
  size_t size() const { return names_.size(); }
  // Tells the stores made over this table apart, for the caches that actions keep.
  uint64_t newStoreId() { return ++stores_; }

 private:
  uint64_t stores_ = 0;
  std::deque<std::string> names_;  // a deque: the views in ids_ stay valid as it grows
  std::unordered_map<std::string_view, SymbolId> ids_;
};

}  // namespace ModSymbols
