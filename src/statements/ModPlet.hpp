#pragma once
// The simple assignment: fie name = expression.
#include <string>

#include "core/ModEnvironment.hpp"
#include "core/ModParse.hpp"

namespace ModPlet {

inline constexpr const char* mylet = "fie";

// plet c -> try("fie") blanks pdeclnume blanks "=" blanks c blanks   (labelled)
ModParse::Parser<ModEnvironment::Eval> plet(ModParse::Parser<ModEnvironment::Eval> condition,
                                            ModEnvironment::Symbols& symbols);
// Runs e, records the store replacement, appends " key=value" to the log, yields the value.
ModEnvironment::Eval attrib2(ModEnvironment::Key key, ModEnvironment::Eval e);

// The store replacement and log line of every assignment and read; yields the value. An
// action that always writes one plain variable passes its cache.
[[gnu::always_inline]] inline ModEnvironment::Value assign(
    ModEnvironment::Ctx& ctx, const ModEnvironment::Key& key, ModEnvironment::Value v,
    ModEnvironment::Store::PlainCache* cache = nullptr) {
  ctx.log.append(key, v);
  // nothing examined: deferred values and keys stay deferred
  if (cache != nullptr) {
    ModEnvironment::tick(ctx, key, v, *cache);
  } else {
    ModEnvironment::tick(ctx, key, v);
  }
  return v;
}

}  // namespace ModPlet
