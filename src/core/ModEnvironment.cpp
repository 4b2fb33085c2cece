/*
 * Runs an action into an Outcome whose store and log the context refers to, so changes made before
 * a Failure remain in it. Only Failure is caught; a ModFatal::Fatal passes through.
 */
#include "core/ModEnvironment.hpp"

namespace ModEnvironment {

Outcome runEvalIO(Env, Store store, const Eval& action, bool keepLog, ModConsole::Console& console) {
  Outcome out{false, {}, Value(), Log(keepLog), std::move(store)};
  Ctx ctx(out.store, out.log, console);
  try {
    out.value = evaluate(action, ctx);
  } catch (Failure& f) {
    out.failed = true;
    out.message = std::move(f.message);
  }
  return out;
}

Outcome runarb(const Eval& action, std::shared_ptr<Symbols> symbols, ModConsole::Console& console) {
  return runEvalIO(Env{}, Store(std::move(symbols)), action, true, console);
}

}  // namespace ModEnvironment
