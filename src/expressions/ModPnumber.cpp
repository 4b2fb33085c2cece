#include "expressions/ModPnumber.hpp"

namespace ModPnumber {

using namespace ModParse;
using namespace ModEnvironment;

namespace {
class Con final : public Action {
 public:
  explicit Con(Value v) : v_(std::move(v)) {}
  Value run(Ctx&) const override { return v_; }

 private:
  Value v_;
};
}  // namespace

Eval con(Integer n) { return std::make_shared<const Con>(IntVal(std::move(n))); }

Parser<Eval> pnumber() {
  return label(
      seq([](std::string digits, Unit) { return con(Integer::fromDecimal(digits)); }, many1Chars(digit()), blanks()),
      "Number expected.");
}

}  // namespace ModPnumber
