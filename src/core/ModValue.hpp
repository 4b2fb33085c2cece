#pragma once
// The value of every expression and statement, and its display form.
#include <memory>
#include <string>
#include <string_view>

#include "core/ModInteger.hpp"

namespace ModValue {

using ModInteger::Integer;

class Value {
 public:
  enum class Kind : uint8_t { Int, Str, Fun };

  Value() = default;  // IntVal 0
  static Value intVal(Integer i) {
    Value v;
    v.int_ = std::move(i);
    return v;
  }
  static Value strVal(std::string s) {
    Value v;
    v.kind_ = Kind::Str;
    v.text_ = std::make_shared<const std::string>(std::move(s));
    return v;
  }
  // The first and third fields are never read by anything; only the second is kept.
  static Value funVal(std::string second) {
    Value v = strVal(std::move(second));
    v.kind_ = Kind::Fun;
    return v;
  }

  Kind kind() const { return kind_; }
  bool isInt() const { return kind_ == Kind::Int; }
  const Integer& integer() const { return int_; }
  const std::string& text() const { return *text_; }

 private:
  Kind kind_ = Kind::Int;
  Integer int_;
  std::shared_ptr<const std::string> text_;
};

inline Value IntVal(Integer i) { return Value::intVal(std::move(i)); }
inline Value StrVal(std::string s) { return Value::strVal(std::move(s)); }
inline Value FunVal(std::string second) { return Value::funVal(std::move(second)); }

// The display form: decimal digits for an IntVal (computing it), the quoted-literal form
// for a StrVal, "(lambda  " + field + ". (...)) " for a FunVal.
std::string display(const Value& v);
void appendDisplay(std::string& out, const Value& v);

// The string of a StrVal; any other value is a fatal error.
const std::string& unStrVal(const Value& v);

}  // namespace ModValue
