#pragma once
// The one switch over every fast path. A fast path is a second copy of a meaning, kept for
// speed; built with KESTA_FAST_PATHS=OFF the interpreter runs the general meaning
// everywhere, and the tests compare the two builds.
#ifndef KESTA_FAST_PATHS
#define KESTA_FAST_PATHS 1
#endif

namespace ModFastPaths {

inline constexpr bool enabled = KESTA_FAST_PATHS != 0;

}  // namespace ModFastPaths
