/*
 * Builds the text-carrying values, frees their shared text and writes display forms into a
 * caller's string.
 */
#include "core/ModValue.hpp"

#include "core/ModFatal.hpp"
#include "core/ModQuote.hpp"

namespace ModValue {

Value Value::textual(Kind k, std::string s) {
  Value v;
  v.kind_ = k;
  // refs starts at 1 for v itself; copies raise it.
  v.text_ = std::make_unique<Text>(Text{1, std::move(s)}).release();  // owned through refs
  return v;
}

// Called when refs reaches 0; the unique_ptr deletes the text on return.
void Value::dropText(Text* t) { std::unique_ptr<Text> owned(t); }

void appendDisplay(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Int:
      v.integer().appendTo(out);
      break;
    case Value::Kind::Str:
      ModQuote::appendQuoted(out, v.text());
      break;
    case Value::Kind::Fun:
      out += "(lambda  ";
      out += v.text();
      out += ". (...)) ";
      break;
  }
}

std::string display(const Value& v) {
  std::string s;
  appendDisplay(s, v);
  return s;
}

const std::string& unStrVal(const Value& v) {
  // Must precede text(), which dereferences a null pointer for an IntVal.
  if (v.kind() != Value::Kind::Str) ModFatal::raise("it is not a StrVal");
  return v.text();
}

}  // namespace ModValue
