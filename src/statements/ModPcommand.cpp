#include "statements/ModPcommand.hpp"

#include "expressions/ModPexprLog.hpp"
#include "statements/ModPdowhile.hpp"
#include "statements/ModPfor.hpp"
#include "statements/ModPif.hpp"
#include "statements/ModPlet.hpp"
#include "statements/ModPletInd.hpp"
#include "statements/ModPread.hpp"
#include "statements/ModPrepeat.hpp"
#include "statements/ModPrint.hpp"
#include "statements/ModPsegv2.hpp"
#include "statements/ModPswitch2.hpp"
#include "statements/ModPwhile.hpp"
#include "statements/ModPwritetext.hpp"

namespace ModPcommand {

using namespace ModParse;
using ModEnvironment::Eval;
using ModEnvironment::Symbols;

namespace {
constexpr const char* mylabel = "Comanda corecta.";
}  // namespace

Parser<Eval> pcommand(Parser<Eval> s, Parser<Eval> c, Symbols& symbols) {
  return label(
      choice(ModPdowhile::pdowhile(s, c), ModPfor::pfor(s, c), ModPrepeat::prepeat(s, c),
             backtrack(ModPif::pif(s, c)), ModPwritetext::pwritetext(), backtrack(ModPlet::plet(c, symbols)),
             ModPletInd::pletInd(c, symbols), ModPwhile::pwhile(s, c), ModPsegv2::psegv(s),
             ModPrint::pprinter(c), ModPread::pread(c, symbols), ModPswitch2::pswitch2(s, c)),
      mylabel);
}

Parser<Eval> ppcommand(Symbols& symbols) {
  const auto condition = ModPexprLog::pparserLog(symbols);
  return fix<Eval>([&](Parser<Eval> self) { return pcommand(self, condition, symbols); });
}

}  // namespace ModPcommand
