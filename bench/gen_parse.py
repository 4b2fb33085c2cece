#!/usr/bin/env python3
"""Write the parse workload: one long kesta program and the same program in Python.

The program is mostly straight-line code (assignments, conditionals, short
loops, a few multi-way choices) so that its run is brief and the time goes
into reading it. It ends by printing its four variables, which lets the two
versions be checked against each other.
"""
import argparse
import random
from pathlib import Path

VARS = "abcd"


def operand(rng):
    return rng.choice(VARS) if rng.random() < 0.6 else str(rng.randint(1, 99))


def arith(rng):
    """A small expression kept below 1000, written the same in both languages."""
    x, y = rng.choice(VARS), operand(rng)
    op = rng.choice("+*")
    return f"({x} {op} {y} + {rng.randint(1, 999)}) % {rng.randint(500, 1000)}"


def comparison(rng):
    kesta_op, py_op = rng.choice([("<", "<"), (">", ">"), ("<=", "<="), (">=", ">="),
                                  ("==", "=="), ("#", "!="), ("!=", "!=")])
    x, y = rng.choice(VARS), operand(rng)
    return f"{x} {kesta_op} {y}", f"{x} {py_op} {y}"


def statement(rng):
    """One top-level statement as (kesta text, list of Python lines)."""
    kind = rng.random()
    v = rng.choice(VARS)
    if kind < 0.45:
        e = arith(rng)
        return f"fie {v} = {e}", [f"{v} = {e}"]
    if kind < 0.70:
        k1, p1 = comparison(rng)
        k2, p2 = comparison(rng)
        kop, pop = rng.choice([("SI", "and"), ("&&", "and"), ("SAU", "or"), ("||", "or")])
        e1, e2 = arith(rng), arith(rng)
        w = rng.choice(VARS)
        if rng.random() < 0.5:
            return (f"daca ({k1} {kop} {k2}) atunci fie {v} = {e1} altfel fie {w} = {e2}",
                    [f"if {p1} {pop} {p2}:", f"    {v} = {e1}", "else:", f"    {w} = {e2}"])
        return (f"daca ({k1}) atunci fie {v} = {e1}", [f"if {p1}:", f"    {v} = {e1}"])
    if kind < 0.82:
        n, e = rng.randint(1, 3), arith(rng)
        return (f"pentru (fie k = 0; k < {n}; fie k = k + 1) fie {v} = ({e} + k) % 1000",
                [f"for k in range(0, {n}):", f"    {v} = ({e} + k) % 1000"])
    if kind < 0.92:
        n, e = rng.randint(1, 3), arith(rng)
        return (f"fie k = 0; cat timp (k < {n}) {{ fie {v} = {e}; fie k = k + 1 }}",
                ["k = 0", f"while k < {n}:", f"    {v} = {e}", "    k = k + 1"])
    # Every branch tests the selector anew, after the branches before it ran.
    x, w = rng.choice(VARS), rng.choice(VARS)
    return (f"dupa ({x} % 3) alege {{ cazul 0: {{ fie {v} = ({v} + 1) % 1000 }}; "
            f"cazul 1, 2: {{ fie {w} = ({w} + 2) % 1000 }}; }}",
            [f"if {x} % 3 == 0:", f"    {v} = ({v} + 1) % 1000",
             f"if {x} % 3 == 1 or {x} % 3 == 2:", f"    {w} = ({w} + 2) % 1000"])


def generate(count, seed):
    """Return (kesta text, python text) of about `count` statements."""
    rng = random.Random(seed)
    kesta = ["{ fie a = 1; fie b = 2; fie c = 3; fie d = 4;"]
    py = ["a = 1", "b = 2", "c = 3", "d = 4"]
    made = 4
    while made < count - 4:
        k, p = statement(rng)
        kesta.append(f"  {k};")
        py.extend(p)
        # The while form is two statements: the counter's reset and the loop.
        made += 2 if k.startswith("fie k = 0; cat") else 1
    kesta.append("  scrie a; scrie b; scrie c; scrie d }")
    py.extend(["print(a)", "print(b)", "print(c)", "print(d)"])
    return "\n".join(kesta) + "\n", "\n".join(py) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--statements", type=int, default=200_000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out-dir", type=Path, required=True)
    args = ap.parse_args()
    kesta, py = generate(args.statements, args.seed)
    args.out_dir.mkdir(parents=True, exist_ok=True)
    (args.out_dir / "parse.kesta").write_text(kesta)
    (args.out_dir / "parse.py").write_text(py)


if __name__ == "__main__":
    main()
