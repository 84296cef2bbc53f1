#!/usr/bin/env python3
"""Comment lines kept by a translation: comments.py [--mode=M ...] [--show] ZOLTX WORKDIR FILE...

Each source file is translated alone in a directory of its own (with the
include files beside it), once per mode: default (no option), xr (-xR)
and o3 (-O3), or as --mode names them (also yd, oldold and ec); a
free-form .f90 is read with -newnew but in mode oldold. Every whole-line
comment of the source (its text after the comment mark, blanks runs made
one, blank comments left out) must stand, as often as in the source, in
the files the run wrote (the translation and every file named in the
run's .dir list). Comments that the translator drops by rule are not
counted as lost but listed apart:

  continue   comment lines before a CONTINUE statement that is not
             labelled inside an open DO loop: the executable-statement
             classifier drops the pending comment count for it
  contline   comment lines between an initial line and its continuation
             line: the statement reader drops them from its counts
  where      comment lines before an ELSEWHERE or END WHERE that the
             WHERE scalarisation deletes without handing its comments on
  equivalence comment lines after an EQUIVALENCE statement: the
             declaration-part driver drops the pending comment lines
             once the statement's own are attached

Prints per mode the comments in, lost and dropped by rule, and with
--show every lost comment with its file and line. A FILE that is a
directory stands for its .f and .f90 files; a WORKDIR of - is a temporary
directory removed at the end. ctest runs it on the fidelity programs
(refcheck.comments_kept); run it by hand on other code (LAPACK's
SRC/d*.f). Ends with status 1 when a comment is lost, 0 otherwise."""
import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODES = {"default": [], "xr": ["-xR"], "o3": ["-O3"]}
# Modes run only when named with --mode.
MORE_MODES = {"yd": ["-yd"], "oldold": ["-oldold"], "ec": ["-eC"]}
LABEL_DO = re.compile(r"^DO\s*(\d+)", re.I)
BLOCK_DO = re.compile(r"^DO\b(?!\s*\d)", re.I)
END_DO = re.compile(r"^END\s*DO\b", re.I)


def norm(text):
    return " ".join(text.split())


def source_comments(path):
    """(line number, texts, rule) of every non-blank whole-line comment:
    texts[0] is the comment as read, texts[1:] cut forms that count too."""
    fixed = not path.endswith((".f90", ".F90"))
    with open(path, encoding="latin-1") as f:
        lines = [l.rstrip("\n") for l in f]
    out = []
    pending = []  # comments since the last statement line
    open_labels = []  # labels of open labelled DO loops
    block_dos = 0
    prev_key = ""  # the last statement's keyword text
    for n, line in enumerate(lines, 1):
        stripped = line.strip()
        if fixed:
            bang = line.lstrip()
            comment = line[:1] in ("C", "c", "*", "!") or (bang.startswith("!") and len(line) - len(bang) != 5)
            if comment or not stripped:
                mark = line[:1] in ("C", "c", "*", "!")
                # The text as read, then the cut forms that count as kept: a
                # line longer than 72 columns may lose its columns 73-80 as a
                # sequence field, one longer than 132 what the echo store
                # does not hold.
                text = (norm(line[1:] if mark else bang[1:]),)
                if len(line) > 72:
                    text += (norm(line[1:72] if mark else line[:72].lstrip()[1:]),)
                if len(line) > 132:
                    text += (norm(line[1:132]),)
                if text[0]:
                    pending.append((n, text))
                continue
            cont = len(line) > 5 and line[5] not in (" ", "0")
            label = line[:5].strip()
            stmt = line[6:72].strip()
        else:
            if stripped.startswith("!") or not stripped:
                text = (norm(stripped[1:]),) + ((norm(line[:132].strip()[1:]),) if len(line) > 132 else ())
                if text[0]:
                    pending.append((n, text))
                continue
            cont = stripped.startswith("&") or (n > 1 and lines[n - 2].split("!")[0].rstrip().endswith("&"))
            m = re.match(r"^(\d+)\s+(.*)$", stripped)
            label, stmt = (m.group(1), m.group(2)) if m else ("", stripped)
        rule = ""
        key = re.sub(r"\s+", "", stmt).upper()
        if cont:
            rule = "contline"
        else:
            if key.startswith("CONTINUE") and not (label and (open_labels or block_dos)):
                rule = "continue"
            elif key.startswith(("ELSEWHERE", "ENDWHERE")):
                rule = "where"
            m = LABEL_DO.match(stmt)
            if m:
                open_labels.append(m.group(1))
            elif BLOCK_DO.match(stmt):
                block_dos += 1
            elif END_DO.match(stmt) and block_dos:
                block_dos -= 1
            while label and label in open_labels:
                open_labels.remove(label)
        after = "equivalence" if prev_key.startswith("EQUIVALENCE") and not cont else ""
        out += [(ln, text, after or rule) for ln, text in pending]
        pending = []
        if not cont:
            prev_key = key
    out += [(ln, text, "") for ln, text in pending]
    return out


def output_comments(d, written, fixed_out):
    counts = collections.Counter()
    for name in written:
        path = os.path.join(d, name)
        if not os.path.isfile(path):
            continue
        fixed = fixed_out or not name.endswith((".f90", ".F90"))
        with open(path, encoding="latin-1") as f:
            for line in f:
                line = line.rstrip("\n")
                bang = line.lstrip()
                if fixed and line[:1] in ("C", "c", "*", "!"):
                    counts[norm(line[1:])] += 1
                elif bang.startswith("!"):
                    counts[norm(bang[1:])] += 1
    return counts


def one(zoltx, work, src, mode, index):
    base = os.path.basename(src)
    free = base.endswith((".f90", ".F90"))
    name = base.rsplit(".", 1)[0]
    d = os.path.join(work, mode, "%04d_%s" % (index, name))
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    shutil.copy(src, d)
    here = os.path.dirname(src)
    for inc in os.listdir(here):
        if inc.endswith((".inc", ".h")):
            shutil.copy(os.path.join(here, inc), d)
    switches = (["-newnew"] if free and mode != "oldold" else []) + {**MODES, **MORE_MODES}[mode]
    try:
        rc = subprocess.run([zoltx, *switches, base], cwd=d, capture_output=True, timeout=120).returncode
    except subprocess.TimeoutExpired:
        rc = 124
    written = set()
    dirfile = os.path.join(d, name + ".dir")
    if os.path.exists(dirfile):
        with open(dirfile, errors="replace") as f:
            written = {os.path.basename(l.strip()) for l in f if l.strip()}
    written.add(("V" if free else "") + name + ".f90")
    written.discard(base)
    # Fortran 77 out is fixed form, whatever the files are called.
    have = output_comments(d, written, mode == "oldold")
    lost, dropped = [], []
    # Whole texts first, those of lines that cannot have been cut before
    # the others, comments that no rule drops before those a rule drops;
    # then the cut forms of what is left.
    left = []
    for c in sorted(source_comments(src), key=lambda c: (bool(c[2]), len(c[1]) > 1)):
        if have[c[1][0]] > 0:
            have[c[1][0]] -= 1
        else:
            left.append(c)
    for ln, texts, rule in left:
        kept = next((t for t in texts[1:] if have[t] > 0), None)
        if kept is not None:
            have[kept] -= 1
        elif rule:
            dropped.append((base, ln, texts[0], rule))
        else:
            lost.append((base, ln, texts[0]))
    return {"rc": rc, "in": len(source_comments(src)), "lost": lost, "dropped": dropped}


def main():
    args = sys.argv[1:]
    show = "--show" in args
    modes = [a[len("--mode="):] for a in args if a.startswith("--mode=")] or list(MODES)
    args = [a for a in args if a != "--show" and not a.startswith("--mode=")]
    zoltx, files = os.path.realpath(args[0]), []
    for a in args[2:]:
        if os.path.isdir(a):
            files += [os.path.join(a, f) for f in os.listdir(a) if f.endswith((".f", ".f90"))]
        else:
            files.append(a)
    files.sort()
    temporary = args[1] == "-"
    work = tempfile.mkdtemp(prefix="zolt-comments.") if temporary else os.path.realpath(args[1])
    try:
        return check(zoltx, work, files, modes, show)
    finally:
        if temporary:
            shutil.rmtree(work, ignore_errors=True)


def check(zoltx, work, files, modes, show):
    status = 0
    for mode in modes:
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            results = list(pool.map(lambda i: one(zoltx, work, os.path.realpath(files[i]), mode, i), range(len(files))))
        lost = [x for r in results for x in r["lost"]]
        dropped = collections.Counter(x[3] for r in results for x in r["dropped"])
        crashed = sum(1 for r in results if r["rc"] >= 128 or r["rc"] == 124)
        print("%-8s files %5d  comments %7d  lost %6d  in %4d files  dropped by rule %s%s" % (
            mode, len(results), sum(r["in"] for r in results), len(lost),
            sum(1 for r in results if r["lost"]),
            ", ".join("%s %d" % kv for kv in sorted(dropped.items())) or "0",
            "  (zoltx crashed on %d)" % crashed if crashed else ""))
        if show:
            for base, ln, text in lost:
                print("  %s:%d: %s" % (base, ln, text))
        if lost:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
