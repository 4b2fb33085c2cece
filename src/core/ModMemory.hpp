#pragma once
// GMP's allocations. GMP cannot hand a failed allocation back to its caller, and no
// exception may cross its C frames, so a failure there ends the process on the spot with
// the ending every other exhaustion gets.
#include <string_view>

#include "core/ModConsole.hpp"

namespace ModMemory {

// While it lives, a GMP allocation that fails writes what `console` had handed over, then
// the fatal-error line "<programName>: out of memory", and ends the process with status 1.
class GmpExhaustionEnding {
 public:
  GmpExhaustionEnding(ModConsole::Console& console, std::string_view programName);
  ~GmpExhaustionEnding();  // GMP's own memory functions again
  GmpExhaustionEnding(const GmpExhaustionEnding&) = delete;
  GmpExhaustionEnding& operator=(const GmpExhaustionEnding&) = delete;
};

}  // namespace ModMemory
