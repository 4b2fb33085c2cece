#include "statements/ModPnop.hpp"

namespace ModPnop {

using namespace ModParse;
using namespace ModEnvironment;

Eval nop() { return std::make_shared<const Constant>(Value()); }

namespace {
constexpr const char* mylabel = "Instructiunea vida";
}  // namespace

Parser<Eval> psemicollon() { return label(token(backtrack(literal(";")), nop()), mylabel); }

}  // namespace ModPnop
