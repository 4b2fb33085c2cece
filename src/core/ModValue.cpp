#include "core/ModValue.hpp"

#include "core/ModFatal.hpp"
#include "core/ModQuote.hpp"

namespace ModValue {

void appendDisplay(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Int: v.integer().appendTo(out); break;
    case Value::Kind::Str: ModQuote::appendQuoted(out, v.text()); break;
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
  if (v.kind() != Value::Kind::Str) ModFatal::raise("it is not a StrVal");
  return v.text();
}

}  // namespace ModValue
