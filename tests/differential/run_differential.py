#!/usr/bin/env python3
"""Differential test: generated programs run on two builds, compared byte for byte.

Usage: run_differential.py FAST_KESTA GENERAL_KESTA [--seeds FIRST:COUNT] [--jobs N]
       run_differential.py --show SEED

FAST_KESTA is the normal build, GENERAL_KESTA the one built with KESTA_FAST_PATHS=OFF. Each
seed gives one program and its standard input; both binaries run it with one argument and
with two, and standard output, standard error and the exit status must be the same. On a
mismatch the seed, the program, its input and both results are printed. --show prints the
program and input of one seed.

The programs mix loops of all four kinds, vector elements (dense, sparse, negative and big
indexes, names ending in digits), integers near the edges of the machine word, divisions
by zero that are needed and that are not, reads of accepted and rejected lines, conditions,
the multi-way choice, text statements and reads of variables never assigned. Every loop
counts with a counter of its own that nothing else writes, so every program ends.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 30

# Written by any assignment or read; "u" is only ever read.
VARIABLES = ["x", "y", "z", "s", "a3", "a10", "a13", "v0", "tab7"]
NEVER_ASSIGNED = ["u"]
# a1[3], a[13] and the variable a13 are one entry, and so are a1[0] and a[10].
VECTORS = ["a", "v", "a1", "tab"]

EDGES = [
    "4611686018427387903",  # the largest immediate
    "4611686018427387904",
    "9223372036854775807",
    "9223372036854775808",
    "3037000499",
    "3037000500",
    "4294967296",
    "1000000000000000000000000000007",
]
# Words at the edges, the smallest and largest int64_t and one step past them, made of
# operands that fit the handle, so that the word lane computes them.
EDGE_EXPRESSIONS = [
    "(0 - 4611686018427387903 - 4611686018427387903 - 2)",
    "(0 - 4611686018427387903 - 4611686018427387903 - 3)",
    "(0 - 4611686018427387903 - 4611686018427387903 - 2) / (0 - 1)",
    "(0 - 4611686018427387903 - 4611686018427387903 - 2) % (0 - 1)",
    "(0 - 4611686018427387903 * 2 - 3)",
    "(4611686018427387903 + 4611686018427387903 + 1)",
    "(4611686018427387903 + 4611686018427387903 + 2)",
    "(4611686018427387903 * 2 + 2)",
    "(3037000500 * 3037000500)",
    "(0 - 3037000499 * 3037000499)",
    "(0 - 9223372036854775808)",
]
INDEXES = ["0", "1", "2", "3", "7", "10", "13", "64", "65", "66", "200", "1000", "100000", "4294967296",
           "4611686018427387904", "100000000000000000000"]
INPUT_LINES = ["42", " 7 ", "-7", "- -3", "(-12)", "0x1F", "0o17", "1e3", "007",
               "9223372036854775808", "-4611686018427387905", "0",
               "+5", "12abc", "", "1.5", "--5", "1 2"]
TEXT_CHARS = "abcXYZ019 :=-%,!?$.@;/*<>[]_"


class Generator:
    def __init__(self, rng):
        self.rng = rng
        self.counters = []  # the loop counters in scope, innermost last
        self.written = []  # (vector, index) of the element assignments made so far

    def chance(self, p):
        return self.rng.random() < p

    def pick(self, items):
        return self.rng.choice(items)

    # ---- expressions ----

    def literal(self):
        r = self.rng.random()
        if r < 0.65:
            return str(self.rng.randint(0, 12))
        if r < 0.75:
            return str(self.rng.randint(13, 100000))
        if r < 0.9:
            return self.pick(EDGES)
        return "0" * self.rng.randint(1, 3) + str(self.rng.randint(0, 9))  # leading zeros

    def variable(self):
        pool = VARIABLES + self.counters * 2
        if self.chance(0.003):
            return self.pick(NEVER_ASSIGNED)
        return self.pick(pool)

    def index(self, depth):
        r = self.rng.random()
        if r < 0.3 and self.counters:
            k = self.pick(self.counters)
            return self.pick([k, f"{k} * 3 + 1", f"{k} * 64", f"0 - {k}", f"{k} * 1000000", f"{k} + 200"])
        if r < 0.6:
            return self.pick(INDEXES)
        if r < 0.7:
            return f"0 - {self.pick(INDEXES)}"
        if r < 0.73:
            return self.pick(["1 / 0", "x % 0"])  # a failing index, needed only if a key meets it
        return self.expr(depth)

    def element(self, depth, write=False):
        if not write and self.written and self.chance(0.9):
            vector, index = self.pick(self.written)  # most reads find an entry
            if vector == "a1" and index.isdigit() and self.chance(0.5):
                vector, index = "a", "1" + index  # the same entry, keyed the other way
        else:
            vector, index = self.pick(VECTORS), self.index(depth)
            if write and not any(k in index for k in self.counters):
                self.written.append((vector, index))
        return f"{vector}[{index}]"

    def atom(self, depth):
        r = self.rng.random()
        if r < 0.08:
            return self.pick(EDGE_EXPRESSIONS)
        if r < 0.35:
            return self.literal()
        if r < 0.7 or depth == 0:
            return self.variable()
        if r < 0.85:
            return self.element(depth - 1)
        return f"({self.expr(depth - 1)})"

    def expr(self, depth):
        if depth == 0 or self.chance(0.3):
            return self.atom(depth)
        left = self.expr(depth - 1)
        op = self.pick("+-*/%+-*")
        if op == "*" and self.counters:
            right = self.pick([str(self.rng.randint(0, 1000)), self.pick(self.counters)])  # no runaway growth
        elif op in "/%" and self.chance(0.05):
            right = self.pick(["0", "(x - x)", "(0 - 1)"])
        elif op in "/%" and self.chance(0.6):
            right = self.pick([str(self.rng.randint(1, 12)), f"(0 - {self.rng.randint(1, 12)})", self.pick(EDGES)])
        else:
            right = self.expr(depth - 1)
        return f"{left} {op} {right}"

    # ---- conditions ----

    def comparison(self):
        op = self.pick(["<", "<=", ">", ">=", "==", "!=", "#"])
        return f"{self.expr(2)} {op} {self.expr(2)}"

    def factor(self):
        r = self.rng.random()
        if r < 0.55:
            return self.comparison()
        if r < 0.75:
            return self.expr(2)
        if r < 0.9:
            return f"!{self.comparison()}"
        return f"!({self.condition(1)})"

    def condition(self, depth=2):
        if depth == 0 or self.chance(0.55):
            return self.factor()
        op = self.pick(["SI", "&&", "SAU", "||"])
        return f"{self.condition(depth - 1)} {op} {self.factor()}"

    def value(self):
        return self.expr(3) if self.chance(0.7) else self.condition()

    # ---- statements ----

    def text(self):
        return "".join(self.pick(TEXT_CHARS) for _ in range(self.rng.randint(0, 8)))

    def block(self, depth, least=1, most=4):
        statements = [self.statement(depth) for _ in range(self.rng.randint(least, most))]
        sep = self.pick(["; ", ", ", ";\n  "])
        end = ";}" if self.chance(0.003) else self.pick([" }", "}"])  # ";}" is a parse error
        return "{ " + sep.join(statements) + end

    def loop(self, depth):
        k = f"k{len(self.counters)}"
        n = self.pick(["0", "1", "2", "3", "3", "4"])
        extra = f" SI {self.comparison()}" if self.chance(0.2) else ""
        self.counters.append(k)
        body = [self.statement(depth - 1) for _ in range(self.rng.randint(1, 3))]
        self.counters.pop()
        kind = self.rng.randint(0, 3)
        step = f"fie {k} = {k} + 1"
        if kind == 0:
            return f"{{ fie {k} = 0; cat timp ({k} < {n}{extra}) {{ {'; '.join(body + [step])} }} }}"
        if kind == 1:
            inner = body[0] if len(body) == 1 else "{ " + "; ".join(body) + " }"
            return f"pentru (fie {k} = 0; {k} < {n}{extra}; {step}) {inner}"
        if kind == 2:
            until = self.pick(["pina", "pana"])
            return f"{{ fie {k} = 0; repeta {{ {'; '.join(body + [step])} }} {until} cand ({k} >= {n}) }}"
        return f"{{ fie {k} = 0; executa {{ {'; '.join(body + [step])} }} atat cat ({k} < {n}{extra}) }}"

    def fill(self):
        """Elements written at a stride, moving entries from sparse to dense as the array grows."""
        k = f"k{len(self.counters)}"
        stride = self.pick(["1", "7", "33", "64", "65", "100"])
        start = self.pick(["0", "1", "64", "200"])
        vector = self.pick(VECTORS)
        for i in range(3):
            self.written.append((vector, str(int(start) + i * int(stride))))
        return f"pentru (fie {k} = 0; {k} < {self.rng.randint(1, 5)}; fie {k} = {k} + 1) fie {vector}[{start} + {k} * {stride}] = {k}"

    def grow(self):
        """A sparse element, then an array grown over it from below, then the element read back."""
        k = f"k{len(self.counters)}"
        vector = self.pick(VECTORS)
        far = self.pick(["65", "130", "200", "1000"])
        stride = self.pick(["33", "64", "65"])
        return (f"{{ fie {vector}[{far}] = 1; pentru (fie {k} = 0; {k} < {self.rng.randint(3, 9)}; "
                f"fie {k} = {k} + 1) fie {vector}[{k} * {stride}] = {k}; scrie {vector}[{far}] }}")

    def choice_statement(self, depth):
        branches = []
        for _ in range(self.rng.randint(0, 3)):
            values = [self.pick([str(self.rng.randint(0, 6)), self.expr(1)]) for _ in range(self.rng.randint(1, 2))]
            head = "".join(f"{v}{self.pick([', ', ': '])}" for v in values)
            branches.append(f"cazul {head}{self.block(depth - 1, 1, 2)}; ")
        return f"dupa ({self.expr(2)}) alege {{ {''.join(branches)}}}"

    def statement(self, depth):
        r = self.rng.random()
        if depth <= 0:
            r = r * 0.62  # simple statements only
        if r < 0.22:
            return f"fie {self.pick(VARIABLES)} = {self.value()}"
        if r < 0.36:
            return f"fie {self.element(2, write=True)} = {self.value()}"
        if r < 0.48:
            return f"scrie {self.value()}"
        if r < 0.52:
            return f'text "{self.text()}"'
        if r < 0.58:
            if self.chance(0.5):
                return f"citeste {self.pick(VARIABLES)}"
            return f"citeste {self.element(1)}"
        if r < 0.62:
            return f"scrie {self.element(2)}"
        if r < 0.72:
            otherwise = f" altfel {self.statement(depth - 1)}" if self.chance(0.6) else ""
            return f"daca ({self.condition()}) atunci {self.statement(depth - 1)}{otherwise}"
        if r < 0.8:
            return self.choice_statement(depth)
        if r < 0.9 and len(self.counters) < 2:
            return self.loop(depth)
        if r < 0.92 and len(self.counters) < 2:
            return self.fill()
        if r < 0.93 and len(self.counters) < 2:
            return self.grow()
        return self.block(depth - 1)

    def signed(self):
        n = self.literal()
        if n.strip("0") == "" and self.chance(0.8):
            n = str(self.rng.randint(1, 12))  # fewer zero divisors
        return n if self.chance(0.6) else f"0 - {n}"

    def program(self):
        # Most variables and some elements first, so that most programs run past their start.
        statements = [f"fie {v} = {self.signed()}" for v in VARIABLES if self.chance(0.98)]
        for _ in range(self.rng.randint(0, 5)):
            statements.append(f"fie {self.element(0, write=True)} = {self.signed()}")
        statements += [self.statement(3) for _ in range(self.rng.randint(2, 8))]
        # Every variable shown at the end, so that a wrong value anywhere before shows.
        statements.append("; ".join(f"scrie {v}" for v in VARIABLES))
        return "{ " + ";\n  ".join(statements) + " }"

    def stdin(self):
        lines = [self.pick(INPUT_LINES) for _ in range(self.rng.randint(0, 10))]
        text = "\n".join(lines)
        return text + ("\n" if lines and self.chance(0.8) else "")


def generate(seed):
    g = Generator(random.Random(seed))
    program = g.program()
    return program.encode(), g.stdin().encode()


def run(binary, program, stdin, args):
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "p.txt"), "wb") as f:
            f.write(program)
        try:
            p = subprocess.run([binary, "p.txt", *args], cwd=d, input=stdin, capture_output=True,
                               timeout=TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            return (b"", b"timed out", -1)
        return (p.stdout, p.stderr, p.returncode)


def check(seed, fast, general):
    program, stdin = generate(seed)
    problems = []
    for args in ([], ["x"]):
        a = run(fast, program, stdin, args)
        b = run(general, program, stdin, args)
        if a != b or a[2] == -1:
            problems.append((args, a, b))
    return seed, program, stdin, problems


def clip(data, limit=2000):
    text = data.decode("latin-1")
    return text if len(text) <= limit else text[:limit] + f"... ({len(text)} characters)"


def report(seed, program, stdin, problems):
    print(f"MISMATCH seed {seed}")
    print("--- program")
    print(program.decode("latin-1"))
    print("--- input")
    print(repr(stdin.decode("latin-1")))
    for args, a, b in problems:
        print(f"--- arguments {['p.txt', *args]}")
        for name, x, y in zip(("stdout", "stderr", "status"), a, b):
            if x != y:
                print(f"{name} fast:    {clip(x) if isinstance(x, bytes) else x}")
                print(f"{name} general: {clip(y) if isinstance(y, bytes) else y}")
            elif name == "stderr" and x == b"timed out":
                print("both timed out")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("fast", nargs="?")
    ap.add_argument("general", nargs="?")
    ap.add_argument("--seeds", default="1:1000", help="FIRST:COUNT")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--show", type=int)
    args = ap.parse_args()
    if args.show is not None:
        program, stdin = generate(args.show)
        sys.stdout.write(program.decode("latin-1") + "\n--- input\n" + stdin.decode("latin-1"))
        return 0
    if not args.fast or not args.general:
        ap.error("two binaries are needed")
    first, count = (int(x) for x in args.seeds.split(":"))
    fast, general = os.path.abspath(args.fast), os.path.abspath(args.general)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, program, stdin, problems in pool.map(lambda s: check(s, fast, general),
                                                       range(first, first + count)):
            if problems:
                failed += 1
                report(seed, program, stdin, problems)
    print(f"{count - failed} of {count} programs agree (seeds {first} to {first + count - 1})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
