#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a fixed number of inputs.
# Usage: fuzz/run.sh [RUNS]   (default 200000; CI passes a small number)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-200000}"
OUT=build-fuzz
mkdir -p "$OUT"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long){return 0;}' |
    clang++ -x c++ -fsanitize=fuzzer - -o "$OUT/probe" 2>/dev/null; then
  bash scripts/setup.sh fuzz
fi
FLAGS=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
CORE=(src/core/*.cpp src/expressions/*.cpp src/statements/*.cpp)
clang++ "${FLAGS[@]}" fuzz/parse_fuzz.cpp "${CORE[@]}" -lgmpxx -lgmp -o "$OUT/parse_fuzz"
clang++ "${FLAGS[@]}" fuzz/render_fuzz.cpp src/core/ModParse.cpp src/core/ModQuote.cpp -o "$OUT/render_fuzz"
clang++ "${FLAGS[@]}" fuzz/read_integer_fuzz.cpp src/statements/ModReadInteger.cpp src/core/ModQuote.cpp \
  -lgmpxx -lgmp -o "$OUT/read_integer_fuzz"
for target in parse_fuzz render_fuzz read_integer_fuzz; do
  corpus="$OUT/corpus-$target"
  mkdir -p "$corpus"
  seeds=fuzz/seeds/$target
  args=()
  [ -d "$seeds" ] && args+=("$seeds")
  echo "== $target: $RUNS runs"
  "$OUT/$target" -runs="$RUNS" -max_len=4096 -timeout=10 -rss_limit_mb=4096 "$corpus" "${args[@]}" 2>&1 | tail -3
done
