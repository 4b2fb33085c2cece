// Renders parse errors built from any bytes: positions, unexpected items and expected texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ModParse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  ModParse::ParseError e;
  e.pos = {1 + data[0], 1 + data[1]};
  e.unexpected =
      data[2] % 3 == 0 ? ModParse::kNoUnexpected : (data[2] % 3 == 1 ? ModParse::kEndOfInput : data[2]);
  // The rest, cut at every 0xFF, gives the expected texts (owned here).
  std::vector<std::string> texts(1);
  for (size_t i = 3; i < size; ++i) {
    if (data[i] == 0xFF) {
      texts.emplace_back();
    } else {
      texts.back().push_back(static_cast<char>(data[i]));
    }
  }
  for (const auto& t : texts) e.expected.add(&t);
  ModParse::ParseError later = e;
  later.relabel(&texts.front());
  e.merge(later);
  const std::string out = ModParse::render(e);
  if (out.rfind("(line ", 0) != 0) __builtin_trap();
  // One text object stands once in the list, however often it was added.
  for (size_t i = 0; i < e.expected.size(); ++i)
    for (size_t j = i + 1; j < e.expected.size(); ++j)
      if (&e.expected[i] == &e.expected[j]) __builtin_trap();
  // Detached, the error owns its texts: it renders the same once they are gone.
  ModParse::ParseError kept = e;
  kept.detach();
  e = ModParse::ParseError{};
  texts.clear();
  texts.shrink_to_fit();
  if (ModParse::render(kept) != out) __builtin_trap();
  return 0;
}
