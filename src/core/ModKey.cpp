#include "core/ModKey.hpp"

#include <charconv>

#include "core/ModCharClass.hpp"

namespace ModKey {

using ModCharClass::isDigit;
using ModInteger::appendWord;

namespace {
// Where the suffix of a key text begins: the longest tail that is an integer's display
// form, or the end.
size_t suffixStart(std::string_view text) {
  const size_t n = text.size();
  size_t d = n;
  while (d > 0 && isDigit(text[d - 1])) --d;
  if (d == n) return n;
  if (d > 0 && text[d - 1] == '-' && text[d] != '0') return d - 1;
  size_t p = d;
  while (p < n && text[p] == '0') ++p;
  return p == n ? n - 1 : p;  // all zeros: the suffix is the last "0"
}
}  // namespace

VectorName vectorName(Symbols& symbols, std::string_view name) {
  return VectorName{symbols.intern(name), !name.empty() && isDigit(name.back())};
}

Key Key::fromText(Symbols& symbols, std::string_view text) {
  const size_t s = suffixStart(text);
  Key k = ofBase(symbols.intern(text.substr(0, s)));
  if (s == text.size()) return k;
  const std::string_view suffix = text.substr(s);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), v);
  if (ec == std::errc() && end == suffix.data() + suffix.size()) return ofWord(k.base_, v);
  return ofBig(k.base_, std::string(suffix));
}

Key Key::ofBig(SymbolId base, std::string suffix) {
  Key k = ofBase(base);
  k.kind_ = Kind::Big;
  k.extra_ = std::make_shared<const Extra>(Extra{std::move(suffix), Value(), false});
  return k;
}

Key Key::variable(Symbols& symbols, std::string_view name) { return fromText(symbols, name); }

Key Key::elementOf(Symbols& symbols, const VectorName& name, const Value& index) {
  if (index.isInt()) {
    const auto& i = index.integer();
    if (!i.computed()) {
      Key k = ofBase(name.id);
      k.kind_ = Kind::Pending;
      k.extra_ = std::make_shared<const Extra>(Extra{std::string(), index, name.endsWithDigit});
      return k;
    }
    int64_t v = 0;
    if (i.toInt64(v)) return element(symbols, name, v);
  }
  std::string text = symbols.name(name.id);
  ModValue::appendDisplay(text, index);
  return fromText(symbols, text);
}

Key Key::joined(Symbols& symbols, const VectorName& name, int64_t index) {
  std::string text = symbols.name(name.id);
  appendWord(text, index);
  return fromText(symbols, text);
}

void Key::appendSuffix(std::string& out) const {
  switch (kind_) {
    case Kind::Plain:
      break;
    case Kind::Word:
      appendWord(out, word_);
      break;
    case Kind::Big:
      out += extra_->bigSuffix;
      break;
    case Kind::Pending:
      ModValue::appendDisplay(out, extra_->index);
      break;
  }
}

void Key::appendText(std::string& out, const Symbols& symbols) const {
  out += symbols.name(base_);
  appendSuffix(out);
}

std::string Key::text(const Symbols& symbols) const {
  std::string s;
  appendText(s, symbols);
  return s;
}

Key Key::resolve(Symbols& symbols) const {
  if (kind_ != Kind::Pending) return *this;
  extra_->index.integer().force();
  return elementOf(symbols, VectorName{base_, extra_->endsWithDigit}, extra_->index);
}

}  // namespace ModKey
