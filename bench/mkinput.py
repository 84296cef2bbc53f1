#!/usr/bin/env python3
"""Writes fixed-form Fortran 77 files of at least MIN lines in all made of
copies of the fidelity programs: mkinput.py PROGRAM_DIR PREFIX [MIN [UNITS]].

Each copy renames its units (and every reference to them) with a suffix of
its own, and its main program becomes a subroutine, so the units of all
copies stay distinct. Sequence fields are dropped; a line that renaming
pushes past column 72 is continued on the next line.

One run of zoltx keeps at most 1499 external routines (more are given up
as too large), so the copies are spread over files PREFIX_001.f,
PREFIX_002.f, ... of at most UNITS named units each (1000 by default),
each file translated by a run of its own. The names of the files written
are printed, one a line, after the summary line."""
import glob
import os
import re
import sys

HEADING = re.compile(
    r"^\s+(?:(?:INTEGER|REAL|LOGICAL|COMPLEX|DOUBLE\s*PRECISION|CHARACTER)(?:\s*\*\s*\d+)?\s+)?"
    r"(PROGRAM|SUBROUTINE|FUNCTION|ENTRY|BLOCK\s*DATA)\s+([A-Z][A-Z0-9_]*)", re.I)


def is_comment(line):
    return line[:1] in ("C", "c", "*", "!") or not line.strip()


def code_part(line):
    """The line without a trailing "!" comment outside character constants."""
    quote = None
    for i, c in enumerate(line):
        if quote:
            if c == quote:
                quote = None
        elif c in "'\"":
            quote = c
        elif c == "!" and i >= 6:
            return line[:i].rstrip()
    return line


def suffix(n):
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    return "Q" + digits[n // 36 % 36] + digits[n % 36]


def main():
    src, prefix = sys.argv[1], sys.argv[2]
    minimum = int(sys.argv[3]) if len(sys.argv) > 3 else 100000
    per_file = int(sys.argv[4]) if len(sys.argv) > 4 else 1000
    programs = []
    for path in sorted(glob.glob(os.path.join(src, "*.f"))):
        with open(path) as f:
            lines = [l.rstrip("\n").expandtabs(6)[:72].rstrip() for l in f]
        names = set()
        for l in lines:
            m = None if is_comment(l) else HEADING.match(l)
            if m:
                names.add(m.group(2).upper())
        programs.append((lines, names))
    written = 0
    copy = 0
    files = []
    units = per_file
    f = None
    try:
        while written < minimum:
            for lines, names in programs:
                if written >= minimum and copy > 0:
                    break
                if units + len(names) > per_file:
                    if f:
                        f.close()
                    files.append(f"{prefix}_{len(files) + 1:03d}.f")
                    f = open(files[-1], "w")
                    units = 0
                units += len(names)
                tag = suffix(copy)
                word = re.compile(r"\b(" + "|".join(sorted(names)) + r")\b", re.I) if names else None
                for l in lines:
                    if word and not is_comment(l):
                        l = code_part(l)
                        l = word.sub(lambda m: m.group(1) + tag, l)
                        l = re.sub(r"^(\s+)PROGRAM\b", r"\1SUBROUTINE", l, flags=re.I)
                    while len(l) > 72 and not is_comment(l):
                        f.write(l[:72] + "\n")
                        l = "     &" + l[72:]
                        written += 1
                    f.write(l + "\n")
                    written += 1
                copy += 1
    finally:
        if f:
            f.close()
    print(f"{prefix}: {written} lines, {copy} program copies in {len(files)} files")
    for name in files:
        print(name)


main()
