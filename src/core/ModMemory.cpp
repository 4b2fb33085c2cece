#include "core/ModMemory.hpp"

#include <gmp.h>
#include <unistd.h>

#include <cstdlib>

namespace ModMemory {

namespace {

// GMP's memory functions take no context, so what they need to end the process lives
// here: the process's one standard output and the name heading its fatal-error line.
struct Ending {
  ModConsole::Console* console = nullptr;
  std::string_view programName;
};
Ending ending;

[[noreturn]] void outOfMemory() {
  ending.console->writeFatal(ending.programName, "out of memory");
  ::_exit(1);
}

void* allocate(std::size_t size) {
  void* p = std::malloc(size);
  if (p == nullptr && size != 0) outOfMemory();
  return p;
}

void* reallocate(void* old, std::size_t, std::size_t size) {
  void* p = std::realloc(old, size);
  if (p == nullptr && size != 0) outOfMemory();
  return p;
}

void release(void* p, std::size_t) { std::free(p); }

}  // namespace

GmpExhaustionEnding::GmpExhaustionEnding(ModConsole::Console& console, std::string_view programName) {
  ending = {&console, programName};
  mp_set_memory_functions(allocate, reallocate, release);
}

GmpExhaustionEnding::~GmpExhaustionEnding() {
  mp_set_memory_functions(nullptr, nullptr, nullptr);
  ending = {};
}

}  // namespace ModMemory
