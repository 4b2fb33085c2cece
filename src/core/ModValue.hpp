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
  static Value strVal(std::string s) { return textual(Kind::Str, std::move(s)); }
  // The first and third fields are never read by anything; only the second is kept.
  static Value funVal(std::string second) { return textual(Kind::Fun, std::move(second)); }

  Value(const Value& o) noexcept : kind_(o.kind_), int_(o.int_), text_(o.text_) {
    if (text_ != nullptr) ++text_->refs;
  }
  Value(Value&& o) noexcept : kind_(o.kind_), int_(std::move(o.int_)), text_(o.text_) { o.text_ = nullptr; }
  Value& operator=(const Value& o) noexcept {
    if (this != &o) {
      Value copy(o);
      swap(copy);
    }
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      if (text_ != nullptr && --text_->refs == 0) dropText(text_);
      kind_ = o.kind_;
      int_ = std::move(o.int_);
      text_ = o.text_;
      o.text_ = nullptr;
    }
    return *this;
  }
  ~Value() {
    if (text_ != nullptr && --text_->refs == 0) dropText(text_);
  }

  Kind kind() const { return kind_; }
  bool isInt() const { return kind_ == Kind::Int; }
  const Integer& integer() const { return int_; }
  // Replaces the integer of an IntVal in place.
  void setInteger(Integer i) { int_ = std::move(i); }
  const std::string& text() const { return text_->text; }

 private:
  // Shared text of a StrVal or FunVal; values live on one thread.
  struct Text {
    uint32_t refs = 1;
    std::string text;
  };
  static Value textual(Kind k, std::string s);
  static void dropText(Text* t);
  void swap(Value& o) noexcept {
    std::swap(kind_, o.kind_);
    std::swap(int_, o.int_);
    std::swap(text_, o.text_);
  }

  Kind kind_ = Kind::Int;
  Integer int_;
  Text* text_ = nullptr;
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
