#pragma once
// The runner: parses a whole program text with the statement parser, runs it once on
// an empty store and renders its outcome line.
#include <memory>
#include <string_view>

#include "core/ModConsole.hpp"
#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModRun {

// The result of one run, kept for the outcome line; rendering computes what it shows.
class OutcomeLine {
 public:
  class Rep;
  explicit OutcomeLine(std::unique_ptr<Rep> rep);
  OutcomeLine(OutcomeLine&&) noexcept;
  ~OutcomeLine();
  // "((Right v,[log]),fromList [store])" or with "Left" and the failure message.
  void writeLine(ModConsole::Console& console) const;

 private:
  std::unique_ptr<Rep> rep_;
};

// A statement parser built over the table of names of one run.
using Grammar = ModParse::Parser<ModEnvironment::Eval> (*)(ModEnvironment::Symbols& symbols);

// A parse error ends the process (ModFatal::Fatal carrying the rendered error).
// keepLog: the outcome line will be asked for, so the log must be kept.
OutcomeLine runpcommand(std::string_view text, bool keepLog, ModConsole::Console& console);
// The same steps with another statement parser.
OutcomeLine run(Grammar grammar, std::string_view text, bool keepLog, ModConsole::Console& console);

}  // namespace ModRun
