// Parses any bytes as a program; a parse error must render, nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ModParse.hpp"
#include "core/ModStore.hpp"
#include "statements/ModPcommand.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One table and one grammar for every input: nothing runs here, and building the grammar
  // anew would cost more than most parses.
  static ModStore::Symbols symbols;
  static const auto grammar = ModPcommand::ppcommand(symbols);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto r = ModParse::run(grammar, text);
    if (!r.ok) {
      const std::string report = ModParse::render(r.error);
      if (report.rfind("(line ", 0) != 0) __builtin_trap();
      if (r.error.pos.line < 1 || r.error.pos.column < 1) __builtin_trap();
    }
  } catch (const ModFatal::Fatal&) {
    // nesting too deep: a clean fatal error
  }
  return 0;
}
