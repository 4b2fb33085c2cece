#!/usr/bin/env python3
"""End-to-end table: every expression row runs in every context an expression has.

Usage: contexts.py [--address ADDR] [--write FILE] KESTA_BINARY

Each row is an expression with its expected value, written out (or the failure it ends
with). The expression runs printed, assigned (to a variable and to elements, also as an
element's index), tested as a condition and inside a loop body whose values are dropped,
each with one and with two command-line arguments; the expected output and outcome line
of each program follow from the row. The cases go through run_cases.py; --write also keeps
them as a .cases file.
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_cases  # noqa: E402

# (target as written, store key, value)
ARITH_SETUP = [
    ("x", "x", -7),
    ("y", "y", 2),
    ("z", "z", -2),
    ("q", "q", 7),
    ("p", "p", 4611686018427387903),  # the largest immediate
    ("m", "m", -4611686018427387904),  # the smallest
    ("w", "w", 3037000500),  # its square just passes the machine word
    ("b", "b", 9223372036854775808),
    ("h", "h", 100000000000000000000),
]
ELEMENT_SETUP = [
    ("v[0]", "v0", 10),
    ("v[1]", "v1", 11),
    ("v[2]", "v2", 12),
    ("v[0 - 1]", "v-1", -5),
    ("v[1000000]", "v1000000", 6),
    ("v[4611686018427387904]", "v4611686018427387904", 8),
    ("v[100000000000000000000]", "v100000000000000000000", 9),
    ("a12", "a12", 3),
    ("i", "i", 2),
    ("j", "j", -1),
]

# Arithmetic rows: (expression, expected value, or ("Left", message) or ("fatal", message)).
ARITH = [
    # floored division and the remainder with the divisor's sign, every sign mix
    ("x / y", "-4"),
    ("q / z", "-4"),
    ("x / z", "3"),
    ("q / y", "3"),
    ("x % y", "1"),
    ("q % z", "-1"),
    ("x % z", "-1"),
    ("q % y", "1"),
    ("x / y * y + x % y", "-7"),
    ("x / (0 - q) * w * w", "9223372037000250000"),
    # products, sums and differences across the edges of the machine word
    ("w * w", "9223372037000250000"),
    ("0 - w * w", "-9223372037000250000"),
    ("w * w - w * w", "0"),
    ("p * p", "21267647932558653957237540927630737409"),
    ("m * m", "21267647932558653966460912964485513216"),
    ("p + p", "9223372036854775806"),
    ("p + p + 1", "9223372036854775807"),
    ("p + p + 2", "9223372036854775808"),
    ("m + m", "-9223372036854775808"),
    ("m + m - 1", "-9223372036854775809"),
    ("m - p - 1", "-9223372036854775808"),
    ("m - p - 2", "-9223372036854775809"),
    ("0 - m - m", "9223372036854775808"),
    ("p * 2", "9223372036854775806"),
    ("p * 2 + 2", "9223372036854775808"),
    ("m * 2", "-9223372036854775808"),
    ("m * 2 - 1", "-9223372036854775809"),
    ("m * (0 - 2)", "9223372036854775808"),
    ("q - q - q", "-7"),
    ("x - y - z", "-7"),
    # the smallest word divided by -1, and other divisions at the edge
    ("(m + m) / (0 - 1)", "9223372036854775808"),
    ("(m + m) % (0 - 1)", "0"),
    ("(m + m) / 2", "-4611686018427387904"),
    ("(m + m) / q", "-1317624576693539402"),
    ("(m + m) % 3", "1"),
    ("(m + m) % (0 - 3)", "-2"),
    ("(p + p + 1) / (0 - 1)", "-9223372036854775807"),
    ("(p + p + 1) % (0 - 2)", "-1"),
    ("(0 - b) / (0 - 1)", "9223372036854775808"),
    # beyond the machine word
    ("b - 1", "9223372036854775807"),
    ("b / y", "4611686018427387904"),
    ("h % q", "2"),
    ("x * h", "-700000000000000000000"),
    # failures: division by zero once needed, a variable never assigned
    ("x / (y - y)", ("fatal", "divide by zero")),
    ("x % 0", ("fatal", "divide by zero")),
    ("x + u", ("Left", "Variabila neinitializata:u")),
]

# Rows whose value is a truth value or any condition's: tested as they stand.
CONDITIONS = [
    ("x < y", "1"),
    ("x > y", "0"),
    ("x <= x", "1"),
    ("x >= y", "0"),
    ("x == 0 - 7", "1"),
    ("x != x", "0"),
    ("x # y", "1"),
    ("p < b", "1"),
    ("b > p + p", "1"),
    ("p + p + 2 == b", "1"),
    ("m + m < m * 2 + 1", "1"),
    ("0 - b < m + m", "0"),
    ("0 - b <= m + m", "1"),
    ("w * w > p + p", "1"),
    ("h >= h", "1"),
    ("h # h + 1", "1"),
    ("x / y == 0 - 4", "1"),
    ("x % y == 1", "1"),
    ("q % z >= 0", "0"),
    ("!x", "0"),
    ("!(x - x)", "1"),
    ("!x > y", "1"),
    ("x < y SI y < q", "1"),
    ("x < y SI y > q", "0"),
    ("x < y SAU y > q", "1"),
    ("x SAU 0", "-7"),
    ("0 SAU x", "-7"),
    ("0 SI x / 0", "0"),
    ("0 SAU x / 0", ("fatal", "divide by zero")),
    ("x < u", ("Left", "Variabila neinitializata:u")),
]

ELEMENTS = [
    ("v[i]", "12"),
    ("v[i - 2]", "10"),
    ("v[j]", "-5"),
    ("v[0 - 1] + v[1]", "6"),
    ("v[1000000]", "6"),
    ("v[i * 500000]", "6"),
    ("v[4611686018427387903 + 1]", "8"),
    ("v[i * 2305843009213693952]", "8"),
    ("v[100000000000000000000]", "9"),
    ("v[v[0] - 9]", "11"),
    ("v[i] * v[i] - v[j]", "149"),
    ("v[0] / v[j] - v[1] % v[2]", "-13"),
    # a name ending in a digit: a1[2], a[12] and the variable a12 are one entry
    ("a1[i]", "3"),
    ("a[12]", "3"),
    ("a[i * 6]", "3"),
    ("v[3]", ("Left", "Variabila indexata nedefinita (2):v")),
    ("a1[3]", ("Left", "Variabila indexata nedefinita (2):a1")),
    ("v[k]", ("Left", "Variabila neinitializata:k")),
    ("e[1 / 0]", ("Left", "Variabila indexata nedefinita (2):e")),  # no key begins with e
    ("v[1 / 0]", ("fatal", "divide by zero")),
]
ELEMENT_CONDITIONS = [
    ("v[i] > v[1]", "1"),
    ("v[j] == 0 - 5", "1"),
    ("v[j] > v[i - 2]", "0"),
]


def literal(value):
    """The value as an expression: there is no unary minus."""
    return value if not value.startswith("-") else f"0 - {value[1:]}"


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def outcome(final, log, store):
    lines = ",".join(quoted(line) for line in log)
    entries = ",".join(f"({quoted(k)},{v})" for k, v in sorted(store.items(), key=lambda kv: kv[0].encode()))
    return f"(({final},[{lines}]),fromList [{entries}])"


def contexts(expr, expected, setup, arith):
    """(name, program, output, final value, log, store) for each context, the value expected."""
    prelude = "".join(f"fie {target} = {literal(str(value))}; " for target, _, value in setup)
    log = [f" {key}={value}" for _, key, value in setup]
    store = {key: str(value) for _, key, value in setup}
    failing = not isinstance(expected, str)
    v = "0" if failing else expected
    true = v != "0"
    out = []

    out.append(("printed", f"{{{prelude}scrie {expr}}}", f"{v}\n", v, log, store))

    key = f"g{v}"
    out.append((
        "assigned",
        f"{{{prelude}fie r = {expr}; fie t[1] = {expr}; fie g[{expr}] = 9; scrie r; scrie t[1]; scrie g[{literal(v)}]}}",
        f"{v}\n{v}\n9\n", "9", log + [f" r={v}", f" t1={v}", f" {key}=9"], {**store, "r": v, "t1": v, key: "9"},
    ))

    tests = [f"daca ({expr}) atunci text \"da\" altfel text \"nu\""]
    shown = ['"da"' if true else '"nu"']
    if arith:
        tests = [f"daca ({expr} == {literal(v)}) atunci text \"da\" altfel text \"nu\"",
                 f"daca ({expr} # {literal(v)}) atunci text \"nu\" altfel text \"da\""] + tests
        shown = ['"da"', '"da"'] + shown
    out.append(("condition", f"{{{prelude}{'; '.join(tests)}}}", "".join(s + "\n" for s in shown), shown[-1],
                log, store))

    # Two passes: the first creates the entries, the second replaces them in place.
    test = f"{expr} == {literal(v)}" if arith else expr
    c = "1" if arith or true else "0"
    body = (f"fie r = {expr}; fie t[1] = {expr}; fie g[{expr}] = n; daca ({test}) atunci fie c = 1 altfel fie c = 0; "
            "fie n = n + 1")
    passes = []
    for n in range(2):
        passes += [f" r={v}", f" t1={v}", f" {key}={n}", f" c={c}", f" n={n + 1}"]
    out.append((
        "dropped in a loop",
        f"{{{prelude}fie n = 0; cat timp (n < 2) {{ {body} }}; scrie r; scrie t[1]; scrie g[{literal(v)}]; scrie c}}",
        f"{v}\n{v}\n1\n{c}\n", c, log + [" n=0"] + passes,
        {**store, "n": "2", "r": v, "t1": v, key: "1", "c": c},
    ))
    if failing:
        # The run stops at the first evaluation of the expression, before any output.
        out = [(name, program, "", None, log + ([" n=0"] if name == "dropped in a loop" else []),
                {**store, **({"n": "0"} if name == "dropped in a loop" else {})})
               for name, program, _, _, _, _ in out]
    return out


def cases_text():
    blocks = []
    tables = [(ARITH, ARITH_SETUP, True), (CONDITIONS, ARITH_SETUP, False), (ELEMENTS, ELEMENT_SETUP, True),
              (ELEMENT_CONDITIONS, ELEMENT_SETUP, False)]
    for rows, setup, arith in tables:
        for expr, expected in rows:
            for name, program, output, final, log, store in contexts(expr, expected, setup, arith):
                for args in ([], ["x"]):
                    lines = [f"=== {expr} {name}, {len(args) + 1} argument{'s' if args else ''}",
                             "program: " + run_cases.escape(program.encode())]
                    if args:
                        lines.append("args: x")
                    if isinstance(expected, str):
                        lines.append("out: " + run_cases.escape(output.encode()))
                        if args:
                            lines.append("outcome: " + run_cases.escape(outcome(f"Right {final}", log, store).encode()))
                    elif expected[0] == "Left":
                        if args:
                            lines.append("outcome: " + run_cases.escape(
                                outcome(f"Left {quoted(expected[1])}", log, store).encode()))
                    else:
                        lines.append("err: " + run_cases.escape(f"kesta: {expected[1]}\n".encode()))
                    blocks.append("\n".join(lines))
    return "# Generated by contexts.py.\n\n" + "\n\n".join(blocks) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--address", default=run_cases.DEFAULT_ADDRESS)
    ap.add_argument("--write")
    ap.add_argument("binary")
    options = ap.parse_args()
    text = cases_text()
    if options.write:
        with open(options.write, "w", encoding="utf-8") as f:
            f.write(text)
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "contexts.cases")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        sys.argv = ["run_cases.py", f"--address={options.address}", options.binary, path]
        return run_cases.main()


if __name__ == "__main__":
    sys.exit(main())
