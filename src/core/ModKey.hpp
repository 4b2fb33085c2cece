#pragma once
// Store keys. A key's text is a name, or a vector's name followed by the display form of an
// index. A text is kept split into a base, interned, and a suffix: the longest tail that is
// an integer's display form ("0", digits without a leading zero, or "-" and such digits).
// So a3 and a[3] are one key (base a, suffix 3), and so are a3[1] and a[31]. An element
// whose index is still pending keeps the vector's name and the index; its text past the
// name is computed only when something reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ModFastPaths.hpp"
#include "core/ModSymbols.hpp"
#include "core/ModValue.hpp"

namespace ModKey {

using ModSymbols::SymbolId;
using ModSymbols::Symbols;
using ModValue::Value;

// A vector's name (an identifier) as written, prepared once for the keys of its elements.
struct VectorName {
  SymbolId id = 0;
  bool endsWithDigit = false;  // then a non-negative index's digits join the name's: a3[1] is a31
};
VectorName vectorName(Symbols& symbols, std::string_view name);

class Key {
 public:
  enum class Kind : uint8_t {
    Plain,    // no suffix
    Word,     // a suffix that fits int64_t, kept as that number
    Big,      // a longer suffix, kept as text
    Pending,  // an element whose index is not computed yet; the base is the vector's name
  };

  Key() = default;
  // A variable: the name as written.
  static Key variable(Symbols& symbols, std::string_view name);
  // Any key text.
  static Key fromText(Symbols& symbols, std::string_view text);
  // An element: the vector's name followed by the display form of the index. A pending
  // index stays pending.
  static Key element(Symbols& symbols, const VectorName& name, const Value& index) {
    if constexpr (ModFastPaths::enabled) {
      // An immediate index goes to the word key without a call: the common element.
      if (index.isInt() && index.integer().isImmediate())
        return element(symbols, name, index.integer().immediate());
    }
    return elementOf(symbols, name, index);
  }
  static Key element(Symbols& symbols, const VectorName& name, int64_t index) {
    if constexpr (ModFastPaths::enabled) {
      // The index is the suffix as it stands, unless its digits join the name's: no text
      // to make, split and intern.
      if (index < 0 || !name.endsWithDigit) return ofWord(name.id, index);
    }
    return joined(symbols, name, index);
  }
  // A key from the parts a store keeps apart; the parts are a text's split.
  static Key ofBase(SymbolId base) {
    Key k;
    k.base_ = base;
    return k;
  }
  static Key ofWord(SymbolId base, int64_t suffix) {
    Key k;
    k.base_ = base;
    k.kind_ = Kind::Word;
    k.word_ = suffix;
    return k;
  }
  static Key ofBig(SymbolId base, std::string suffix);

  Kind kind() const { return kind_; }
  bool resolved() const { return kind_ != Kind::Pending; }
  SymbolId base() const { return base_; }
  int64_t word() const { return word_; }                              // Word
  const std::string& bigSuffix() const { return extra_->bigSuffix; }  // Big

  // The text of the base, known without computing anything: all of a plain key's text, a
  // pending key's vector name, and otherwise the text without its suffix (a for a3).
  const std::string& knownPart(const Symbols& symbols) const { return symbols.name(base_); }
  // The rest of the text after the base (computing a pending index).
  void appendSuffix(std::string& out) const;
  // The key text (computing a pending index).
  void appendText(std::string& out, const Symbols& symbols) const;
  std::string text(const Symbols& symbols) const;
  // The same key with its index computed.
  Key resolve(Symbols& symbols) const;

 private:
  static Key elementOf(Symbols& symbols, const VectorName& name, const Value& index);
  static Key joined(Symbols& symbols, const VectorName& name, int64_t index);
  struct Extra {
    std::string bigSuffix;  // Big: the suffix text
    Value index;            // Pending: the index not yet computed
    bool endsWithDigit = false;
  };
  SymbolId base_ = 0;
  Kind kind_ = Kind::Plain;
  int64_t word_ = 0;
  std::shared_ptr<const Extra> extra_;  // Big and Pending
};

}  // namespace ModKey
