#pragma once
// Fatal errors: they end the process with status 1 after flushing standard output.
// Distinct from the language's failure channel, which only ends the run.
#include <string>

namespace ModFatal {

struct Fatal {
  std::string message;
};

[[noreturn]] inline void raise(std::string message) { throw Fatal{std::move(message)}; }

}  // namespace ModFatal
