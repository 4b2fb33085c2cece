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
class Outcome {
 public:
  class Rep;
  explicit Outcome(std::unique_ptr<Rep> rep);
  Outcome(Outcome&&) noexcept;
  ~Outcome();
  // "((Right v,[log]),fromList [store])" or with "Left" and the failure message.
  void writeLine(ModConsole::Console& console) const;

 private:
  std::unique_ptr<Rep> rep_;
};

// A parse error ends the process (ModFatal::Fatal carrying the rendered error).
// keepLog: the outcome line will be asked for, so the log must be kept.
Outcome runpcommand(std::string_view text, bool keepLog, ModConsole::Console& console);
// The same steps with another statement parser.
Outcome run(const ModParse::Parser<ModEnvironment::Eval>& parser, std::string_view text, bool keepLog,
            ModConsole::Console& console);

}  // namespace ModRun
