#!/usr/bin/env python3
"""Stress cases: large and deep programs and inputs that must run, or end cleanly.

Usage: run_stress.py KESTA_BINARY
Each case generates its program, runs the interpreter in a temporary directory and checks
the program's output (what follows the echo) and the exit status. No timing is asserted.
"""

import os
import subprocess
import sys
import tempfile

BANNER_LINES = 6


def run(binary, program, stdin=b"", args=()):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "p.txt")
        with open(path, "wb") as f:
            f.write(program)
        p = subprocess.run([binary, "p.txt", *args], cwd=d, input=stdin, capture_output=True, timeout=600)
    # Program output: after the banner, "Programul:" line and the echo (program + "\n").
    head = p.stdout.split(b"\n", BANNER_LINES + 1)
    rest = head[-1]
    assert rest.startswith(program + b"\n"), "echo differs"
    return rest[len(program) + 1 :], p.stderr, p.returncode


CLOSING_TAIL = b"\nProgramul a rulat ! \n"


def program_output(out):
    i = out.find(CLOSING_TAIL)
    return out if i < 0 else out[: i - 1]  # drop the outcome/empty line


def check(name, got, want):
    if got != want:
        print(f"FAIL {name}: expected {want[:200]!r}, got {got[:200]!r}")
        return False
    print(f"ok   {name}")
    return True


def main():
    binary = os.path.abspath(sys.argv[1])
    results = []

    # A deferred chain of a million integers, forced at once (and released).
    prog = b"{ fie x = 1; fie i = 0; cat timp (i < 1000) { fie x = x * 1000; fie i = i + 1 }; fie i = 0; " \
           b"cat timp (i < 1000000) { fie x = x + 1; fie i = i + 1 }; scrie x % 10000000 }"
    out, err, rc = run(binary, prog)
    results.append(check("deferred chain of 1,000,000", (program_output(out), rc), (b"1000000\n", 0)))

    # A block of 100,000 statements.
    prog = b"{" + b";".join(b"fie x%d = %d" % (i, i) for i in range(100000)) + b"; scrie x99999 + x0 }"
    out, err, rc = run(binary, prog)
    results.append(check("block of 100,000 statements", (program_output(out), rc), (b"99999\n", 0)))

    # A sum of 200,000 terms: a long flat chain.
    prog = b"{ scrie " + b" + ".join([b"1"] * 200000) + b" }"
    out, err, rc = run(binary, prog)
    results.append(check("chain of 200,000 operators", (program_output(out), rc), (b"200000\n", 0)))

    # Nesting 10,000 deep works.
    n = 10000
    for label, prog in [
        ("parentheses", b"{ scrie " + b"(" * n + b"1" + b")" * n + b" }"),
        ("blocks", b"{" * n + b"scrie 1" + b"}" * n),
        ("conditionals", b"{ " + b"daca (1) atunci " * n + b"scrie 1 }"),
        ("negations", b"{ scrie " + b"!(" * (n + 1) + b"0" + b")" * (n + 1) + b" }"),
    ]:
        out, err, rc = run(binary, prog)
        results.append(check(f"{label} nested {n} deep", (program_output(out), rc), (b"1\n", 0)))

    # Nesting 1,000,000 deep ends with a clear fatal error, not a crash.
    n = 1000000
    for label, prog in [
        ("parentheses", b"{ scrie " + b"(" * n + b"1" + b")" * n + b" }"),
        ("blocks", b"{" * n + b"scrie 1" + b"}" * n),
        ("conditionals", b"{ " + b"daca (1) atunci " * n + b"scrie 1 }"),
    ]:
        out, err, rc = run(binary, prog)
        results.append(
            check(f"{label} nested {n} deep", (err, rc), (b"kesta: the program is nested too deeply\n", 1)))

    # A 50 MB program file.
    body = b"fie x = x + 1;" * (50 * 1024 * 1024 // 14)
    prog = b"{ fie x = 0; " + body + b" scrie x }"
    out, err, rc = run(binary, prog)
    results.append(check("50 MB program", (program_output(out), rc), (b"%d\n" % (len(body) // 14), 0)))

    # A 1,000,000-digit integer printed.
    prog = b"{ fie x = 1; fie i = 0; cat timp (i < 1000000) { fie x = x * 10; fie i = i + 1 }; scrie x }"
    out, err, rc = run(binary, prog)
    results.append(check("1,000,000-digit integer", (program_output(out), rc), (b"1" + b"0" * 1000000 + b"\n", 0)))

    # A 10 MB input line.
    line = b"7" * (10 * 1024 * 1024)
    prog = b"{ citeste x; scrie x % 1000 }"
    out, err, rc = run(binary, prog, stdin=line + b"\n")
    results.append(check("10 MB input line", (program_output(out), rc), (b"777\n", 0)))

    failed = results.count(False)
    print(f"{len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
