#!/usr/bin/env python3
"""Figures of the fidelity corpus in the default mode: figures.py ZOLTX [PROGRAM_DIR]

Translates every program as the fidelity test's default mode does (a
fixed-form .f with no option into NAME.f90, a free-form .f90 with -newnew
into VNAME.f90), with a listing and its per-loop table, and prints a short
table: GO TO statements and arithmetic IFs in the inputs and left in the
outputs, loops
examined and translated (from the units' summary lines), the translated
loops by what was done to them (from the per-loop tables), and the units
given up (copied as read) with their reasons; array-syntax statements and
DO loops counted in the inputs and in the outputs themselves; the time zoltx
took. Not a test: it asserts
nothing and always ends with status 0 unless zoltx cannot be run."""
import collections
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

GOTO = re.compile(r"(?<![A-Z0-9_])GO\s*TO(?![A-Z0-9_]*\s*=)", re.I)
SUMMARY = re.compile(r"^ (\S+) Loops: (\d+) examined, (\d+) translated")
# A source line of the listing ("    12.   " and the line) and a unit heading in it.
SOURCE = re.compile(r"^\s*\d+\.   (.*)$")
HEADING = re.compile(r"^\s*(?:[A-Z0-9*() ]+\s+)?(PROGRAM|SUBROUTINE|FUNCTION|BLOCK\s*DATA|MODULE)\s+([A-Z][A-Z0-9_]*)", re.I)
# Messages that mean the unit was copied as read rather than translated.
GAVE_UP = re.compile(r"(Unsupported statement|Too large to translate[^(]*|Internal error[^(]*)\s*\(([^)]*)\)")
# The comment column of the per-loop table.
STATES = ("Not Optimized", "Optimized", "Too Short", "Data Dependent", "No Action Requested",
          "Not Chosen", "Collapsed", "Deleted", "Unrolled Outer", "Unrolled", "Fused", "Unswitched")
LOOP_ROW = re.compile(r"^ (Loop|Array Syntax|Forall|While|IF loop)\S*(?: \S+)?\s+\d+\s+\d+\s+\d+\s+(" +
                      "|".join(re.escape(s) for s in STATES) + r")\b")
TRANSLATED = ("Optimized", "Collapsed", "Unrolled", "Unrolled Outer", "Fused", "Unswitched")


def strip_strings(text):
    return re.sub(r"'[^']*'|\"[^\"]*\"", "''", text)


def code_lines(path, fixed):
    """Statement text of the file's lines, without comments and strings."""
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if fixed:
                if line[:1] in ("C", "c", "*", "!") or not line.strip():
                    continue
                line = line[:72]
            line = strip_strings(line)
            bang = line.find("!", 6 if fixed else 0)
            if bang >= 0:
                line = line[:bang]
            yield line


IF_OPEN = re.compile(r"(?<![A-Z0-9_%])IF\s*\(", re.I)
ARITH_TAIL = re.compile(r"\s*\d+\s*,\s*\d+\s*(,\s*\d+\s*)?$")


def statements(path, fixed):
    """The file's statements, continuation lines joined."""
    out = []
    for line in code_lines(path, fixed):
        if fixed:
            if len(line) > 5 and line[5] not in (" ", "0") and out:
                out[-1] += line[6:]
                continue
            out.append(line[6:] if len(line) > 6 else "")
        else:
            if out and out[-1].rstrip().endswith("&"):
                out[-1] = out[-1].rstrip()[:-1] + line.strip().lstrip("&")
            else:
                out.append(line)
    return out


def arithmetic_if(stmt):
    """An IF whose parenthesised expression is followed by two or three labels,
    also as the statement of a logical IF (IF (L) IF (E) 10, 20, 30)."""
    for m in IF_OPEN.finditer(stmt):
        depth = 0
        for k in range(m.end() - 1, len(stmt)):
            if stmt[k] == "(":
                depth += 1
            elif stmt[k] == ")":
                depth -= 1
                if depth == 0:
                    if ARITH_TAIL.match(stmt[k + 1:]):
                        return True
                    break
    return False


def gotos(path, fixed):
    """GO TO statements and arithmetic IFs of a file."""
    if not os.path.exists(path):
        return 0
    return sum(len(GOTO.findall(s)) + arithmetic_if(s) for s in statements(path, fixed))


DECLARATION = re.compile(r"^\s*(\d+\s+)?(INTEGER|REAL|DOUBLE|COMPLEX|LOGICAL|CHARACTER|TYPE\s*\(|DIMENSION|"
                         r"COMMON|EQUIVALENCE|DATA|PARAMETER|ALLOCATABLE|ALLOCATE|DEALLOCATE|"
                         r"SAVE|INTENT|POINTER|TARGET|FORMAT|USE)\b", re.I)
DO_LOOP = re.compile(r"^\s*(\d+\s+)?([A-Z_][A-Z0-9_]*\s*:\s*)?DO\b(?!\s*WHILE)\s*(\d+\s*,?\s*)?[A-Z_][A-Z0-9_]*\s*=", re.I)
WHERE = re.compile(r"^\s*(\d+\s+)?(WHERE|FORALL)\s*\(", re.I)


def section_in(stmt):
    """A colon inside parentheses: a section (or a substring, counted alike)."""
    depth = 0
    for c in stmt:
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif c == ":" and depth > 0:
            return True
    return False


def array_syntax(path, fixed):
    """Executable statements with a section, WHERE and FORALL statements, and DO loops of a file."""
    if not os.path.exists(path):
        return 0, 0
    arrays = loops = 0
    for s in statements(path, fixed):
        if DO_LOOP.match(s):
            loops += 1
        elif WHERE.match(s) or ("::" not in s and not DECLARATION.match(s) and section_in(s)):
            arrays += 1
    return arrays, loops


def joined_messages(text):
    """Terminal lines with a message split after "line N: " joined again."""
    out = []
    for line in text.splitlines():
        if out and re.match(r"^ (Warning|Error|Fatal|Note)[^:]*, line \d+: $", out[-1]) and line.startswith("    "):
            out[-1] += line.strip()
        else:
            out.append(line)
    return out


def main():
    zoltx = os.path.realpath(sys.argv[1])
    here = os.path.dirname(os.path.realpath(__file__))
    src = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "programs")
    totals = collections.Counter()
    states = collections.Counter()
    reasons = collections.Counter()
    given_up = []
    per_program = []
    work = tempfile.mkdtemp(prefix="zolt-figures.")
    try:
        programs = sorted(glob.glob(os.path.join(src, "*.f")) + glob.glob(os.path.join(src, "*.f90")))
        for path in programs:
            base = os.path.basename(path)
            free = base.endswith(".f90")
            name = base[:-4] if free else base[:-2]
            run = os.path.join(work, name)
            os.mkdir(run)
            shutil.copy(path, run)
            for inc in glob.glob(os.path.join(src, "*.inc")):
                shutil.copy(inc, run)
            options = ["-newnew"] if free else []
            output = ("V" + name if free else name) + ".f90"
            started = time.monotonic()
            cpu = os.times()
            try:
                done = subprocess.run([zoltx, *options, "-l", name + ".lst", "-lston=P", base], cwd=run,
                                      capture_output=True, text=True, errors="replace", timeout=120)
                terminal = done.stdout + done.stderr
            except subprocess.TimeoutExpired:
                terminal = ""
                given_up.append((name, "(whole program)", "zoltx timed out"))
            after = os.times()
            totals["wall"] += time.monotonic() - started
            totals["cpu"] += (after.children_user - cpu.children_user) + (after.children_system - cpu.children_system)
            a_in, d_in = array_syntax(path, not free)
            a_out, d_out = array_syntax(os.path.join(run, output), False)
            totals["do_in"] += d_in
            totals["do_out"] += d_out
            totals["arrays_new"] += max(a_out - a_in, 0)
            g_in = gotos(path, not free)
            g_out = gotos(os.path.join(run, output), False)
            examined = translated = 0
            for line in terminal.splitlines():
                m = SUMMARY.match(line)
                if m:
                    examined += int(m.group(2))
                    translated += int(m.group(3))
                    totals["units"] += 1
            # The listing holds the messages, after the source lines of their unit.
            listing = os.path.join(run, name + ".lst")
            unit = "?"
            if os.path.exists(listing):
                with open(listing, errors="replace") as f:
                    lines = joined_messages(f.read())
                for line in lines:
                    m = SOURCE.match(line)
                    if m:
                        text = m.group(1)
                        h = None if text[:1] in ("C", "c", "*", "!") else HEADING.match(text)
                        if h:
                            unit = h.group(2).upper()
                        continue
                    m = LOOP_ROW.match(line)
                    if m:
                        states[m.group(2)] += 1
                        continue
                    m = GAVE_UP.search(line)
                    if m:
                        reason = m.group(1).strip() + " (" + m.group(2) + ")"
                        if not given_up or given_up[-1][:2] != (name, unit):
                            given_up.append((name, unit, reason))
                            reasons[reason] += 1
            totals["programs"] += 1
            totals["goto_in"] += g_in
            totals["goto_out"] += g_out
            totals["examined"] += examined
            totals["translated"] += translated
            per_program.append((name, g_in, g_out, examined, translated))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"fidelity corpus, default mode: {totals['programs']} programs, {totals['units']} units")
    print(f"{'':34}{'count':>8}")
    print(f"{'GO TOs and arithmetic IFs, inputs':34}{totals['goto_in']:8d}")
    print(f"{'GO TOs and arithmetic IFs, outputs':34}{totals['goto_out']:8d}")
    print(f"{'DO loops, inputs':34}{totals['do_in']:8d}")
    print(f"{'DO loops, outputs':34}{totals['do_out']:8d}")
    print(f"{'array-syntax statements added':34}{totals['arrays_new']:8d}")
    print(f"{'loops examined':34}{totals['examined']:8d}")
    print(f"{'loops translated':34}{totals['translated']:8d}")
    for state in TRANSLATED:
        if states[state]:
            label = "  to array syntax (Optimized)" if state == "Optimized" else "  " + state.lower()
            print(f"{label:34}{states[state]:8d}")
    for state in STATES:
        if state not in TRANSLATED and states[state]:
            print(f"{'  left as loops: ' + state.lower():34}{states[state]:8d}")
    print(f"{'units given up (copied as read)':34}{len(given_up):8d}")
    for reason, n in reasons.most_common():
        print(f"  {reason:48}{n:4d}")
    if given_up:
        print("units given up:")
        for name, unit, reason in given_up:
            print(f"  {name:14} {unit:14} {reason}")
    print(f"time: {totals['wall']:.1f} s elapsed, {totals['cpu']:.1f} s CPU in zoltx")
    if len(sys.argv) > 3 and sys.argv[3] == "-v":
        print("per program: name, GO TOs and arithmetic IFs in, out, loops examined, translated")
        for row in per_program:
            print("  %-14s %5d %5d %5d %5d" % row)
    return 0


if __name__ == "__main__":
    sys.exit(main())
