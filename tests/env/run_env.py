#!/usr/bin/env python3
"""How the interpreter ends when its environment fails it.

Usage: run_env.py [--no-limits] KESTA_BINARY

Each case runs the real binary on a small program in one hostile environment (a full disk,
a closed or vanished standard stream, an address-space limit, a kill) and checks its exit
status, its standard error and what reached its standard output. Every run has a timeout,
so a hang fails the case instead of blocking. --no-limits skips the cases that set
resource limits (the sanitizers reserve more address space than those limits allow).
"""

import argparse
import os
import resource
import select
import signal
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden"))
from run_cases import BANNER  # noqa: E402

TIMEOUT_SECONDS = 60
CLOSING_START = b"\n\nProgramul a rulat ! \n"

SUM = b"{ fie x = 2 + 3 ; scrie x }"
FOREVER = b"{ cat timp (1) scrie 1 }"
DIVIDE = b"{ scrie 4; scrie 1 / 0 }"
READ = b"{ scrie 5; citeste x; scrie x }"
# A chain of squarings whose last values no address space holds.
SQUARES = b"{ scrie 7; fie x = 10; fie i = 0; cat timp (i < 40) { fie x = x * x; fie i = i + 1 }; scrie x }"
# About 49,000 characters, then a loop that never ends.
PRINT_THEN_LOOP = b"{ fie i = 0; cat timp (i < 4900) { scrie 123456789; fie i = i + 1 }; cat timp (1) fie i = i + 1 }"


def parens(n):
    return b"{ scrie " + b"(" * n + b"1" + b")" * n + b" }"


def stdout_failure(kind, description):
    return b"kesta: <stdout>: write: %s (%s)\n" % (kind, description)


FULL = stdout_failure(b"resource exhausted", b"No space left on device")
BAD_FD = stdout_failure(b"invalid argument", b"Bad file descriptor")
NESTED = b"kesta: the program is nested too deeply\n"
OUT_OF_MEMORY = b"kesta: out of memory\n"

# 500000 and 60000 KiB, as `ulimit -v` takes them.
GMP_LIMIT = 500000 * 1024
NESTING_LIMIT = 60000 * 1024


@dataclass
class Case:
    name: str
    program: bytes
    status: int  # negative: ended by that signal
    stderr: tuple = (b"",)  # any one of these
    out: bytes = None  # what the program printed after the echo; None: stdout not examined
    complete: bool = False  # out is followed by the closing text
    stdout: str = "capture"  # capture, file, /dev/full, closed, first-line (the reader then goes away)
    stderr_to: str = "capture"  # capture, closed, vanished (a pipe nobody reads)
    stdin: str = "empty"  # empty, directory, closed
    sigpipe: str = "default"  # default, ignored, blocked: as the parent left it
    address_space: int = None  # bytes
    unlimited_stack: bool = False
    kill_after: float = None  # seconds, then SIGTERM
    limits: bool = field(init=False)

    def __post_init__(self):
        self.limits = self.address_space is not None or self.unlimited_stack


CASES = [
    # A full disk: the first write fails, also in a program that would print for ever.
    Case("a full disk", SUM, 1, (FULL,), stdout="/dev/full"),
    Case("a full disk under a printer that never stops", FOREVER, 1, (FULL,), stdout="/dev/full"),
    Case("a full disk, then a fatal error of the program", DIVIDE, 1, (FULL + b"kesta: divide by zero\n",),
         stdout="/dev/full"),
    # A closed standard output must fail, not land in a file the process opens.
    Case("a closed standard output", SUM, 1, (BAD_FD,), stdout="closed"),
    Case("a closed standard output under a printer that never stops", FOREVER, 1, (BAD_FD,), stdout="closed"),
    Case("closed standard output and standard error", SUM, 1, None, stdout="closed", stderr_to="closed"),
    # A standard error that cannot be written neither hangs nor crashes the ending.
    Case("a closed standard error at a fatal error", DIVIDE, 1, None, b"4\n", stderr_to="closed"),
    Case("a vanished reader of standard error at a fatal error", DIVIDE, 1, None, b"4\n", stderr_to="vanished"),
    # The reader of standard output goes away: SIGPIPE, whatever the parent did with it.
    Case("a reader that goes away", FOREVER, -signal.SIGPIPE, stdout="first-line"),
    Case("a reader that goes away, SIGPIPE ignored", FOREVER, -signal.SIGPIPE, stdout="first-line",
         sigpipe="ignored"),
    Case("a reader that goes away, SIGPIPE blocked", FOREVER, -signal.SIGPIPE, stdout="first-line",
         sigpipe="blocked"),
    # Unreadable standard input; what was printed before the read is there.
    Case("a directory as standard input", READ, 1, (b"kesta: <stdin>: hGetLine: inappropriate type (is a directory)\n",),
         b"5\n", stdin="directory"),
    Case("a closed standard input", READ, 1, (b"kesta: <stdin>: hGetLine: invalid argument (Bad file descriptor)\n",),
         b"5\n", stdin="closed"),
    # A kill leaves the output written so far: whole blocks of 8192 characters.
    Case("a kill by timeout", PRINT_THEN_LOOP, -signal.SIGTERM, out=b"123456789\n" * 4900, stdout="file",
         kill_after=2),
    # Beyond the nesting limit with the full stack: a clean fatal error (also under the sanitizers).
    Case("nesting beyond the limit", parens(1000000), 1, (NESTED,), b""),
    # GMP cannot allocate: output handed over is written, then the fatal error.
    Case("GMP out of memory", SQUARES, 1, (OUT_OF_MEMORY,), b"7\n", address_space=GMP_LIMIT),
    # No room for the large stack: the guard trusts the stack the run really has.
    Case("shallow nesting without the large stack", parens(1000), 0, (b"",), b"1\n", complete=True,
         address_space=NESTING_LIMIT, unlimited_stack=True),
    Case("nesting 50,000 deep without the large stack", parens(50000), 1, (NESTED, OUT_OF_MEMORY), b"",
         address_space=NESTING_LIMIT, unlimited_stack=True),
    Case("nesting 1,000,000 deep without the large stack", parens(1000000), 1, (NESTED, OUT_OF_MEMORY), b"",
         address_space=NESTING_LIMIT, unlimited_stack=True),
]


def head(program):
    return BANNER + b"Programul:p.txt\n" + program + b"\n"


def child_setup(case):
    def setup():
        if case.sigpipe == "ignored":
            signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        elif case.sigpipe == "blocked":
            signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGPIPE})
        if case.unlimited_stack:
            resource.setrlimit(resource.RLIMIT_STACK, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        if case.address_space is not None:
            hard = resource.getrlimit(resource.RLIMIT_AS)[1]
            resource.setrlimit(resource.RLIMIT_AS, (case.address_space, hard))
        if case.stdout == "closed":
            os.close(1)
        if case.stderr_to == "closed":
            os.close(2)
        if case.stdin == "closed":
            os.close(0)

    return setup


def run_case(binary, case, d):
    """Returns (status, stderr or None, stdout or None)."""
    with open(os.path.join(d, "p.txt"), "wb") as f:
        f.write(case.program)
    opened = []

    def fd(path, flags):
        opened.append(os.open(path, flags))
        return opened[-1]

    stdin = {"empty": subprocess.DEVNULL, "directory": fd(d, os.O_RDONLY), "closed": None}[case.stdin]
    out_path = os.path.join(d, "out")
    stdout = {"capture": subprocess.PIPE, "first-line": subprocess.PIPE, "closed": None,
              "file": fd(out_path, os.O_WRONLY | os.O_CREAT), "/dev/full": fd("/dev/full", os.O_WRONLY)}[case.stdout]
    vanished = None
    if case.stderr_to == "vanished":
        r, vanished = os.pipe()
        os.close(r)
        opened.append(vanished)
    stderr = {"capture": subprocess.PIPE, "closed": None, "vanished": vanished}[case.stderr_to]
    try:
        p = subprocess.Popen([binary, "p.txt"], cwd=d, stdin=stdin, stdout=stdout, stderr=stderr,
                             preexec_fn=child_setup(case))
    finally:
        for f in opened:
            os.close(f)
    got_out = None
    try:
        if case.stdout == "first-line":
            got_out = first_line(p.stdout)
            p.stdout.close()
        if case.kill_after is not None:
            try:
                p.wait(timeout=case.kill_after)
            except subprocess.TimeoutExpired:
                p.terminate()
        out, got_err = p.communicate(timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        return "timed out", None, None
    if case.stdout == "capture":
        got_out = out
    elif case.stdout == "file":
        with open(out_path, "rb") as f:
            got_out = f.read()
    return p.returncode, got_err, got_out


def first_line(pipe):
    """The first line that arrives on pipe, or what arrived of it before the timeout."""
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([pipe], [], [], TIMEOUT_SECONDS)
        chunk = os.read(pipe.fileno(), 1) if ready else b""
        if not chunk:
            break
        line += chunk
    return line


def check(case, status, err, out):
    problems = []
    if status != case.status:
        problems.append(f"status {status}, expected {case.status}")
    if case.stderr is not None and err is not None and err not in case.stderr:
        problems.append(f"stderr {err[:300]!r}, expected one of {case.stderr!r}")
    if out is not None:
        if case.stdout == "first-line":
            want, got = BANNER.split(b"\n")[0] + b"\n", out
        elif case.kill_after is not None:
            whole = head(case.program) + case.out
            want, got = whole[: len(whole) // 8192 * 8192], out
        elif case.out is None:
            want = got = None
        elif case.complete:
            want = head(case.program) + case.out + CLOSING_START
            got = out[: len(want)]
        else:
            want, got = head(case.program) + case.out, out
        if want != got:
            problems.append(f"stdout ends {got[-200:]!r} ({len(got)} bytes), expected ... {want[-200:]!r} ({len(want)} bytes)")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--no-limits", action="store_true", help="skip the cases that set resource limits")
    parser.add_argument("binary")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    failed = 0
    for case in CASES:
        if case.limits and args.no_limits:
            print(f"skip {case.name}")
            continue
        if case.unlimited_stack and resource.getrlimit(resource.RLIMIT_STACK)[1] != resource.RLIM_INFINITY:
            print(f"skip {case.name}: the stack limit cannot be lifted here")
            continue
        with tempfile.TemporaryDirectory() as d:
            status, err, out = run_case(binary, case, d)
        problems = check(case, status, err, out)
        print(("FAIL " if problems else "ok   ") + case.name)
        for p in problems:
            print("     " + p)
        failed += bool(problems)
    print(f"{len(CASES) - failed} passed or skipped, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
