#!/usr/bin/env python3
"""End-to-end cases: runs the interpreter on small programs and compares its output.

Usage: run_cases.py [--address ADDR] [--filter TEXT] KESTA_BINARY FILE.cases [FILE.cases ...]

Format of a .cases file, one directive per line:

    # a comment: any line whose first character is '#'
    === name of the case          starts a case; the directives below belong to it
    program: <escaped text>       the program file's bytes; no final newline is added
    args: <words>                 extra command-line words after the program path, split
                                  on blanks, each word unescaped, '' for an empty word
                                  ("args: x" asks for the outcome line; "args:" alone
                                  means none)
    noargs                        run with no arguments at all (stdout: the banner alone)
    path: <escaped text>          pass this path instead of p.txt (missing files, directories)
    banneronly                    stdout is the banner alone (the file is never read)
    stdin: <escaped text>         standard input (default: empty)
    out: <escaped text>           what the program writes after the echo (default: empty)
    outcome: <escaped text>       the outcome line without its '\\n'; implies "args: x"
                                  when args is not given
    err: <escaped text>           the whole standard error (default: empty)
    status: <n>                   exit status (default: 1 when err is given, else 0)
    stdout: <escaped text>        the whole standard output, replacing the built one

Blank lines are ignored. After "key:" one blank is skipped and trailing white space of the
line is dropped. Escapes: \\n \\t \\r \\\\ \\xHH, and \\s for a blank (needed for a trailing
one). A text directive given twice in one case appends to its value, so long texts can be
spread over several lines.

Built standard output: the six banner lines, "Programul:" + path, the program text + "\\n",
then `out`; when no err is expected it goes on with the outcome line + "\\n" (or "\\n"
alone when no second argument is passed), "\\n", "Programul a rulat ! \\n" and the three
closing lines (the second being the download address and two blanks). When err is
expected, standard output ends after `out`.

Each case runs in a fresh temporary directory holding the program as p.txt, with that
directory as the working directory and p.txt passed as a relative path.
"""

import argparse
import difflib
import os
import subprocess
import sys
import tempfile

DEFAULT_ADDRESS = "http://www.example.org/kesta/"
TIMEOUT_SECONDS = 60

BANNER = (
    b"Modular Language written by Sarkanel, Veltro Group.\n"
    b"29/aug/2009  -       Kesta      - Codename:Moorwatch42\n"
    b"Noutate:Operatorii logici SI &&, SAU || sunt implementati.\n"
    b"Puteti sa scrieti serii lungi de SAU ori de SI acum. \n"
    b"Am definit si o instructiune alternativa generalizata.\n"
    b"Cross compilat pe Linux. La adapost de virusi !\n"
)

TEXT_KEYS = {"program", "path", "stdin", "out", "outcome", "err", "stdout"}
FLAG_KEYS = {"noargs", "banneronly"}


class CaseFileError(Exception):
    pass


def unescape(text, where):
    out = bytearray()
    i = 0
    simple = {"n": b"\n", "t": b"\t", "r": b"\r", "\\": b"\\", "s": b" "}
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        if i + 1 >= len(text):
            raise CaseFileError(f"{where}: lone backslash at the end of the value")
        e = text[i + 1]
        if e in simple:
            out += simple[e]
            i += 2
        elif e == "x":
            digits = text[i + 2 : i + 4]
            if len(digits) != 2 or any(d not in "0123456789abcdefABCDEF" for d in digits):
                raise CaseFileError(f"{where}: \\x needs two hex digits")
            out.append(int(digits, 16))
            i += 4
        else:
            raise CaseFileError(f"{where}: unknown escape \\{e}")
    return bytes(out)


def escape(data):
    """Shows bytes unambiguously, one output line per line of data."""
    parts = []
    for b in data:
        if b == 0x5C:
            parts.append("\\\\")
        elif b == 0x0A:
            parts.append("\\n")
        elif b == 0x09:
            parts.append("\\t")
        elif b == 0x0D:
            parts.append("\\r")
        elif 0x20 <= b < 0x7F:
            parts.append(chr(b))
        else:
            parts.append(f"\\x{b:02x}")
    text = "".join(parts)
    if text.endswith(" "):
        text = text[:-1] + "\\s"
    return text


class Case:
    def __init__(self, name, source, line):
        self.name = name
        self.where = f"{source}:{line}"
        self.values = {}
        self.flags = set()
        self.args = None
        self.status = None

    def expected(self, address):
        v = self.values
        if "noargs" in self.flags and (self.args is not None or "path" in v):
            raise CaseFileError(f"{self.where}: noargs excludes args and path")
        args = self.args
        if args is None:
            args = [b"x"] if "outcome" in v else []
        path = v.get("path", b"p.txt")
        argv = [] if "noargs" in self.flags else [path] + args
        err = v.get("err", b"")
        status = self.status if self.status is not None else (1 if "err" in v else 0)
        if "stdout" in v:
            stdout = v["stdout"]
        elif self.flags & FLAG_KEYS:
            stdout = BANNER
        else:
            stdout = BANNER + b"Programul:" + path + b"\n" + v.get("program", b"") + b"\n" + v.get("out", b"")
            if "err" not in v:
                if args:
                    stdout += v.get("outcome", b"") + b"\n"
                elif "outcome" in v:
                    raise CaseFileError(f"{self.where}: outcome given but no second argument")
                else:
                    stdout += b"\n"
                stdout += (
                    b"\nProgramul a rulat ! \n"
                    + BANNER.split(b"\n")[0]
                    + b"\n"
                    + address.encode()
                    + b"  \n"
                    + b"29/aug/2009  -      Kesta       - Codename:Moorwatch42\n"
                )
        return argv, stdout, err, status


def parse_cases(source):
    cases = []
    current = None
    with open(source, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip(" \t\r\n")
            where = f"{source}:{number}"
            if not line or line.startswith("#"):
                continue
            if line.startswith("==="):
                current = Case(line[3:].strip() or f"case at line {number}", source, number)
                cases.append(current)
                continue
            if current is None:
                raise CaseFileError(f"{where}: directive before the first '=== name' line")
            if line in FLAG_KEYS:
                current.flags.add(line)
                continue
            key, colon, value = line.partition(":")
            if not colon:
                raise CaseFileError(f"{where}: expected 'key: value', got {line!r}")
            key = key.strip()
            if value.startswith(" "):
                value = value[1:]
            if key in TEXT_KEYS:
                current.values[key] = current.values.get(key, b"") + unescape(value, where)
            elif key == "args":
                current.args = [b"" if w == "''" else unescape(w, where) for w in value.split()]
                if any(b"\0" in w for w in current.args):
                    raise CaseFileError(f"{where}: a command-line word cannot hold a NUL")
            elif key == "status":
                try:
                    current.status = int(value)
                except ValueError:
                    raise CaseFileError(f"{where}: status must be a number") from None
            else:
                raise CaseFileError(f"{where}: unknown directive {key!r}")
    return cases


def shorten(line, keep=100):
    if len(line) <= 3 * keep:
        return line
    return f"{line[:keep]} ...({len(line) - 2 * keep} characters)... {line[-keep:]}"


def show_diff(label, want, got):
    if want == got:
        return []
    lines = [f"  {label} differs (expected {len(want)} bytes, got {len(got)}):"]
    first = next((i for i, (a, b) in enumerate(zip(want, got)) if a != b), min(len(want), len(got)))
    lines.append(f"    first difference at byte {first}")
    diff = list(
        difflib.unified_diff(
            [escape(l) for l in want.splitlines(keepends=True)],
            [escape(l) for l in got.splitlines(keepends=True)],
            "expected",
            "actual",
            lineterm="",
            n=2,
        )
    )
    limit = 60
    lines += ["    " + shorten(d) for d in diff[:limit]]
    if len(diff) > limit:
        lines.append(f"    ... {len(diff) - limit} more diff lines")
    return lines


def run_case(binary, case, address):
    argv, want_out, want_err, want_status = case.expected(address)
    with tempfile.TemporaryDirectory(prefix="kesta-case-") as tmp:
        with open(os.path.join(tmp, "p.txt"), "wb") as f:
            f.write(case.values.get("program", b""))
        try:
            proc = subprocess.run(
                [binary] + argv,
                cwd=tmp,
                input=case.values.get("stdin", b""),
                capture_output=True,
                timeout=TIMEOUT_SECONDS,
            )
        except subprocess.TimeoutExpired:
            return [f"  timed out after {TIMEOUT_SECONDS} s"]
    problems = show_diff("stdout", want_out, proc.stdout)
    problems += show_diff("stderr", want_err, proc.stderr)
    if proc.returncode != want_status:
        problems.append(f"  exit status: expected {want_status}, got {proc.returncode}")
    return problems


def main():
    parser = argparse.ArgumentParser(description="Run .cases files against the interpreter.")
    parser.add_argument("--address", default=DEFAULT_ADDRESS, help="download address of the closing text")
    parser.add_argument("--filter", default="", help="run only cases whose name contains this text")
    parser.add_argument("binary")
    parser.add_argument("cases", nargs="+")
    options = parser.parse_args()
    binary = os.path.abspath(options.binary)

    passed = failed = 0
    for source in options.cases:
        try:
            cases = parse_cases(source)
            for case in cases:
                case.expected(options.address)  # reports malformed cases before anything runs
        except (CaseFileError, OSError) as e:
            print(f"error: {e}")
            failed += 1
            continue
        for case in cases:
            if options.filter not in case.name:
                continue
            try:
                problems = run_case(binary, case, options.address)
            except OSError as e:
                problems = [f"  cannot run {binary}: {e}"]
            if problems:
                failed += 1
                print(f"FAIL {case.name} ({case.where})")
                print("\n".join(problems))
            else:
                passed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
