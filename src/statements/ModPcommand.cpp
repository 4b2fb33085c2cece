/*
 * Ties the statement forms and the condition parser into one recursive statement parser.
 */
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

Parser<Eval> pcommand(Parser<Eval> s, Parser<Eval> c) {
  // Alternatives are tried in this order. pif and plet are backtracked as a whole, so a failure
  // deep inside either still lets the later forms read the same text; plet thus gives way to
  // pletInd.
  return label(choice(ModPdowhile::pdowhile(s, c), ModPfor::pfor(s, c), ModPrepeat::prepeat(s, c),
                      backtrack(ModPif::pif(s, c)), ModPwritetext::pwritetext(), backtrack(ModPlet::plet(c)),
                      ModPletInd::pletInd(c), ModPwhile::pwhile(s, c), ModPsegv2::psegv(s),
                      ModPrint::pprinter(c), ModPread::pread(c), ModPswitch2::pswitch2(s, c)),
               "Comanda corecta.");
}

Parser<Eval> ppcommand() {
  const auto condition = ModPexprLog::pparserLog();
  // fix passes the finished parser back in as self, so a loop or branch body can be any statement,
  // while one condition parser is shared by all forms.
  return fix<Eval>([condition](Parser<Eval> self) { return pcommand(self, condition); });
}

}  // namespace ModPcommand
