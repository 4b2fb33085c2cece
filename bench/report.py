#!/usr/bin/env python3
"""Turn the results of bench/run.sh into one markdown table on standard output.

Reads, from the results directory:
  time-NAME.json   hyperfine exports, one command per implementation
  rss.txt          lines "implementation program kilobytes" (GNU time, peak RSS)
  check.txt        lines "workload implementation status" (output against python3)
"""
import argparse
import json
from pathlib import Path

SIDES = ["kesta", "baseline", "python3", "lua5.4", "bc", "gmp"]
RATIOS = ["baseline", "python3", "lua5.4", "gmp"]
ROWS = ["count", "factorial", "fibonacci", "sieve", "nested", "parse",
        "memory-count", "memory-log"]


def medians(path):
    if not path.exists():
        return {}
    data = json.loads(path.read_text())
    return {r["command"]: r["median"] for r in data["results"]}


def read_table(path, width):
    rows = []
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) == width:
                rows.append(parts)
    return rows


def log_text_bytes(passes):
    """Bytes of the log lines " i=0" .. " i=passes" of the memory-log program."""
    return sum(len(f" i={i}") for i in range(passes + 1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--results", type=Path, required=True)
    ap.add_argument("--log-passes", type=int, required=True)
    ap.add_argument("--rows", default=",".join(ROWS))
    args = ap.parse_args()

    rss = {(side, prog): int(kb) for side, prog, kb in read_table(args.results / "rss.txt", 3)}
    checks = {}
    for workload, side, status in read_table(args.results / "check.txt", 3):
        checks.setdefault(workload, {})[side] = status

    # The baseline columns show only when a baseline binary was timed.
    timed = set()
    for path in args.results.glob("time-*.json"):
        timed |= set(medians(path))
    sides = [s for s in SIDES if s != "baseline" or "baseline" in timed]
    ratios = [s for s in RATIOS if s != "baseline" or "baseline" in timed]
    rss_sides = ["kesta", "baseline", "python3"] if "baseline" in timed else ["kesta", "python3"]
    head = (["workload"] + [f"{s} s" for s in sides] + [f"kesta/{s}" for s in ratios]
            + [f"{s} peak RSS" for s in rss_sides] + ["check", "note"])
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))

    lines = args.log_passes + 1
    for row in args.rows.split(","):
        timing = medians(args.results / f"time-{row}.json")
        cells = [row]
        cells += [f"{timing[s]:.3f}" if s in timing else "" for s in sides]
        for s in ratios:
            ok = "kesta" in timing and s in timing and timing[s] > 0
            cells.append(f"{timing['kesta'] / timing[s]:.2f}" if ok else "")

        prog = {"memory-count": "count", "memory-log": "memory_log"}.get(row)
        mib = lambda side: f"{rss[(side, prog)] / 1024:.1f} MiB" if (side, prog) in rss else ""
        cells += [mib(s) for s in rss_sides] if prog else [""] * len(rss_sides)

        status = checks.get(row.replace("memory-log", "memory_log"), {})
        bad = [f"{s} {v}" for s, v in status.items() if v != "ok"]
        cells.append(", ".join(bad) if bad else ("ok" if status else ""))

        note = ""
        if row == "memory-log":
            per_line = []
            for side in ("kesta", "baseline", "python3", "lua5.4"):
                full, base = rss.get((side, "memory_log")), rss.get((side, "memory_log_base"))
                if full is not None and base is not None:
                    extra = ((full - base) * 1024 - log_text_bytes(args.log_passes)) / lines
                    per_line.append(f"{side} {extra:.0f}")
            if per_line:
                note = f"bytes per log line beyond its text ({lines} lines): " + ", ".join(per_line)
        elif row == "memory-count":
            note = "count run with one argument"
            if ("lua5.4", "count") in rss:
                note += f"; lua5.4 {rss[('lua5.4', 'count')] / 1024:.1f} MiB"
        cells.append(note)
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
