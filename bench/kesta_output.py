#!/usr/bin/env python3
"""Cut what a kesta program printed out of the interpreter's whole standard output.

The interpreter writes six banner lines, "Programul:" with the path, the echo of
the program text and a line feed, then the program's own output, then the
outcome line (or an empty line), an empty line and four closing lines.

usage: kesta_output.py PROGRAM_PATH [--outcome] < kesta-stdout
Prints the program's output, or with --outcome the outcome line.
"""
import sys

BANNER_LINES = 6
CLOSING_LINES = 6  # outcome or empty line, empty line, "Programul a rulat ! ", three more


def split_output(raw: bytes, path: str, text: bytes):
    """Return (program output lines, outcome line) or raise ValueError."""
    pos = 0
    for _ in range(BANNER_LINES):
        nl = raw.find(b"\n", pos)
        if nl < 0:
            raise ValueError("output ends inside the banner")
        pos = nl + 1
    echo = b"Programul:" + path.encode() + b"\n" + text + b"\n"
    if not raw.startswith(echo, pos):
        raise ValueError("the echo of the program is not where it should be")
    rest = raw[pos + len(echo):]
    parts = rest.split(b"\n")
    if len(parts) < CLOSING_LINES + 1 or parts[-1] != b"" \
            or not parts[-5].startswith(b"Programul a rulat"):
        raise ValueError("closing lines not found")
    return parts[:-(CLOSING_LINES + 1)], parts[-(CLOSING_LINES + 1)]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    with open(path, "rb") as f:
        text = f.read()
    try:
        lines, outcome = split_output(sys.stdin.buffer.read(), path, text)
    except ValueError as e:
        sys.exit(f"kesta_output: {e}")
    out = sys.stdout.buffer
    if "--outcome" in sys.argv[2:]:
        out.write(outcome + b"\n")
    else:
        for line in lines:
            out.write(line + b"\n")


if __name__ == "__main__":
    main()
