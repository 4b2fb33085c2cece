#!/usr/bin/env bash
# Times kesta against python3, lua5.4, bc and direct GMP on the same workloads
# and prints one markdown table. See bench/README.md.
#
#   bench/run.sh [--quick] [--only NAME] [--kesta BIN] [--baseline BIN]
#
# NAME is one of: count factorial fibonacci sieve nested parse memory.
# --kesta BIN times that binary instead of building one; --baseline BIN times a second
# kesta binary (an older build, say) side by side with it, as the column "baseline".
set -uo pipefail

BENCH=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH")
RESULTS=$BENCH/results
WORK=$RESULTS/work
BIN=$RESULTS/bin
ALL="count factorial fibonacci sieve nested parse memory"

QUICK=0
ONLY=""
GIVEN_KESTA=""
BASELINE=""
while [ $# -gt 0 ]; do
  case $1 in
    --quick) QUICK=1 ;;
    --only) ONLY=${2:-}; shift ;;
    --only=*) ONLY=${1#--only=} ;;
    --kesta) GIVEN_KESTA=${2:-}; shift ;;
    --baseline) BASELINE=${2:-}; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -n "$ONLY" ] && ! [[ " $ALL " == *" $ONLY "* ]]; then
  echo "run.sh: --only takes one of: $ALL" >&2
  exit 2
fi
SELECTED=${ONLY:-$ALL}
for b in "$GIVEN_KESTA" "$BASELINE"; do
  if [ -n "$b" ] && [ ! -x "$b" ]; then
    echo "run.sh: $b is not an executable" >&2
    exit 2
  fi
done
[ -n "$GIVEN_KESTA" ] && GIVEN_KESTA=$(realpath "$GIVEN_KESTA")
[ -n "$BASELINE" ] && BASELINE=$(realpath "$BASELINE")

say() { echo "[bench] $*" >&2; }

# Sizes: the full value of each workload's size literal and its --quick value.
declare -A SIZE=([count]=10000000 [factorial]=20000 [fibonacci]=200000
                 [sieve]=1000000 [nested]=3000 [memory_log]=1000000)
declare -A SMALL=([count]=1000000 [factorial]=5000 [fibonacci]=50000
                  [sieve]=100000 [nested]=300 [memory_log]=100000)
PARSE_STATEMENTS=200000
if [ $QUICK = 1 ]; then
  PARSE_STATEMENTS=20000
  HYPERFINE_RUNS=(--warmup 0 --runs 2)
else
  HYPERFINE_RUNS=(--warmup 1 --runs 5)
fi
# The distribution's interpreter: a version-manager shim in front of python3 on
# PATH can add a large start-up cost that is no part of the language.
PYTHON=/usr/bin/python3
# Generous, so that a slow kesta is measured, but a hung one does not stall the run.
KESTA_TIMEOUT=${KESTA_TIMEOUT:-900}

install_missing() {
  local pkgs=()
  command -v hyperfine >/dev/null || pkgs+=(hyperfine)
  [ -x $PYTHON ] || pkgs+=(python3)
  command -v lua5.4 >/dev/null || pkgs+=(lua5.4)
  command -v bc >/dev/null || pkgs+=(bc)
  command -v g++ >/dev/null || pkgs+=(g++)
  command -v cmake >/dev/null || pkgs+=(cmake)
  command -v make >/dev/null || pkgs+=(make)
  [ -x /usr/bin/time ] || pkgs+=(time)
  [ -e /usr/include/gmpxx.h ] || pkgs+=(libgmp-dev)
  [ ${#pkgs[@]} = 0 ] && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  say "installing ${pkgs[*]}"
  $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${pkgs[@]}" >&2 || {
      echo "run.sh: could not install ${pkgs[*]}" >&2; exit 1; }
}

build_kesta() {
  if [ -n "$GIVEN_KESTA" ]; then
    KESTA=$GIVEN_KESTA
    return
  fi
  KESTA=$ROOT/build-bench/kesta
  say "building kesta (log: bench/results/build-kesta.log)"
  if ! (cd "$ROOT" &&
        cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKESTA_TESTS=OFF &&
        cmake --build build-bench -j) >"$RESULTS/build-kesta.log" 2>&1 || [ ! -x "$KESTA" ]; then
    say "kesta did not build: its columns stay empty"
    KESTA=""
  fi
}

# Copies the workloads into $WORK, shrunk for --quick; memory_log_base is
# memory_log with no passes, the baseline of its memory figure.
prepare_workloads() {
  local w f to
  for w in "${!SIZE[@]}"; do
    to=${SIZE[$w]}
    [ $QUICK = 1 ] && to=${SMALL[$w]}
    for f in "$BENCH"/workloads/"$w".*; do
      sed "s/\b${SIZE[$w]}\b/$to/g" "$f" >"$WORK/$(basename "$f")"
    done
  done
  LOG_PASSES=${SIZE[memory_log]}
  [ $QUICK = 1 ] && LOG_PASSES=${SMALL[memory_log]}
  for f in "$WORK"/memory_log.{kesta,py,lua}; do
    sed "s/\b$LOG_PASSES\b/0/g" "$f" >"${f/memory_log/memory_log_base}"
  done
  $PYTHON "$BENCH/gen_parse.py" --statements $PARSE_STATEMENTS --out-dir "$WORK"
}

build_gmp() {
  local f w
  for f in "$WORK"/*.cpp; do
    w=$(basename "$f" .cpp)
    g++ -O2 -std=c++20 "$f" -o "$BIN/$w" -lgmpxx -lgmp ||
      say "the GMP version of $w did not build"
  done
}

# cmd SIDE PROGRAM: the command line that runs PROGRAM with SIDE, or nothing.
cmd() {
  local side=$1 w=$2 extra=""
  [ "$w" = memory_log ] && extra=" outcome"
  case $side in
    kesta) [ -n "$KESTA" ] && [ -e "$WORK/$w.kesta" ] && printf '%q %q%s' "$KESTA" "$WORK/$w.kesta" "$extra" ;;
    baseline) [ -n "$BASELINE" ] && [ -e "$WORK/$w.kesta" ] && printf '%q %q%s' "$BASELINE" "$WORK/$w.kesta" "$extra" ;;
    python3) [ -e "$WORK/$w.py" ] && printf '%q %q' "$PYTHON" "$WORK/$w.py" ;;
    lua5.4) [ -e "$WORK/$w.lua" ] && printf 'lua5.4 %q' "$WORK/$w.lua" ;;
    bc) [ -e "$WORK/$w.bc" ] && printf 'env BC_LINE_LENGTH=0 bc -q %q' "$WORK/$w.bc" ;;
    gmp) [ -x "$BIN/$w" ] && printf '%q' "$BIN/$w" ;;
  esac
}

# check W: runs every side once and compares its output with python3's.
# Sets TIMED to the sides that ran to completion.
check() {
  local w=$1 side c out rc status
  TIMED=()
  c=$(cmd python3 "$w")
  eval "$c" >"$WORK/$w.python3.out" </dev/null || { say "python3 failed on $w"; return; }
  TIMED+=(python3)
  for side in kesta baseline lua5.4 bc gmp; do
    c=$(cmd $side "$w") || continue
    [ -n "$c" ] || continue
    out=$WORK/$w.$side.out
    if [ $side = kesta ] || [ $side = baseline ]; then
      eval "timeout $KESTA_TIMEOUT $c" >"$out.raw" </dev/null 2>"$out.err"
      rc=$?
      if [ $rc = 0 ]; then
        local flag=""
        [ "$w" = memory_log ] && flag=--outcome
        $PYTHON "$BENCH/kesta_output.py" "$WORK/$w.kesta" $flag <"$out.raw" >"$out" 2>>"$out.err" || rc=97
        rm -f "$out.raw"
      fi
    else
      eval "$c" >"$out" </dev/null 2>"$out.err"
      rc=$?
    fi
    if [ $rc = 124 ]; then
      status=TIMEOUT
    elif [ $rc != 0 ]; then
      status=FAIL
    elif cmp -s "$out" "$WORK/$w.python3.out"; then
      status=ok
    else
      status=DIFF
    fi
    echo "$w $side $status" >>"$RESULTS/check.txt"
    [ $status = ok ] || say "$side on $w: $status (see bench/results/work/$w.$side.*)"
    case $status in ok|DIFF) TIMED+=($side) ;; esac
  done
}

# time_row ROW PROGRAM SIDE...: one hyperfine run over the given sides.
time_row() {
  local row=$1 w=$2 side args=()
  shift 2
  [ $# -gt 0 ] || return
  for side in "$@"; do
    args+=(-n "$side" "$(cmd "$side" "$w")")
  done
  say "timing $row: $*"
  hyperfine -N "${HYPERFINE_RUNS[@]}" --export-json "$RESULTS/time-$row.json" "${args[@]}" \
    >"$RESULTS/hyperfine-$row.txt" 2>&1 || say "hyperfine failed on $row (see bench/results/hyperfine-$row.txt)"
}

# rss SIDE PROGRAM: peak resident set size of one run, in kilobytes.
rss() {
  local c kb
  c=$(cmd "$1" "$2") && [ -n "$c" ] || return
  eval "timeout $KESTA_TIMEOUT /usr/bin/time -v $c" </dev/null >/dev/null 2>"$WORK/rss.err"
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$WORK/rss.err")
  [ -n "$kb" ] && echo "$1 $2 $kb" >>"$RESULTS/rss.txt"
}

mkdir -p "$RESULTS"
rm -rf "$WORK" "$BIN"
mkdir -p "$WORK" "$BIN"
rm -f "$RESULTS"/time-*.json "$RESULTS"/hyperfine-*.txt "$RESULTS/rss.txt" "$RESULTS/check.txt"

install_missing
build_kesta
prepare_workloads
build_gmp

ROWS=()
for name in $SELECTED; do
  case $name in
    memory)
      ROWS+=(memory-count memory-log)
      for side in kesta baseline python3 lua5.4; do rss $side count; done
      check memory_log
      time_row memory-log memory_log "${TIMED[@]}"
      for side in kesta baseline python3 lua5.4; do rss $side memory_log; rss $side memory_log_base; done
      ;;
    *)
      ROWS+=("$name")
      check "$name"
      time_row "$name" "$name" "${TIMED[@]}"
      ;;
  esac
done

$PYTHON "$BENCH/report.py" --results "$RESULTS" --log-passes "$LOG_PASSES" \
  --rows "$(IFS=,; echo "${ROWS[*]}")"
[ -n "$KESTA" ] || say "kesta did not build; see bench/results/build-kesta.log"
