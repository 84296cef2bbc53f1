#!/usr/bin/env python3
"""Branch statements restructured away on real code: branches.py ZOLTX WORKDIR FILE...

Opt-in, not run by ctest: needs sources outside the repository (LAPACK's
SRC/d*.f, the fixed-form files of a compiler's test suite). Each file is
translated alone in a directory of its own (zoltx with no option: fixed
form into NAME.f90); GO TO statements and arithmetic IFs are counted in
the source and in the translation as the fidelity figures count them.
The translation is compiled with gfortran beside the files written with
it; a source that links by itself is a program (a compiler test only when it
is marked to be run), and both programs are run (10 s each, no input) and
must print the same and end alike.

Only sources that gfortran compiles (-std=legacy) are tried, and only
those whose translation compiles (and runs alike) are counted; with
--f77 only those that use nothing of Fortran 90 but the MIL-STD-1753
statements (DO WHILE, END DO, IMPLICIT NONE, INCLUDE) and carry no
dg-error, free-form, OpenMP or OpenACC test markers. Every --opt=X argument
is handed to zoltx before the file (--opt=-xR --opt=-O3). Prints the totals,
the files whose translation fails, and the files that keep the most
branches. Always ends with status 0 unless zoltx cannot be run."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "fidelity"))
from figures import gotos, statements  # noqa: E402

FF = ["-w", "-std=legacy", "-fno-range-check", "-O0"]
F90_ONLY = re.compile(r"::|%|\b(MODULE|CONTAINS|INTERFACE|ALLOCAT\w*|SELECT|CASE|CYCLE|EXIT|WHERE|FORALL|"
                      r"USE|INTENT|POINTER|TARGET|RECURSIVE|PURE|ELEMENTAL|OPTIONAL|TYPE\s*[(,]|"
                      r"END\s*TYPE|NULLIFY|KIND\s*=)\b", re.I)
MARKERS = re.compile(r"dg-error|free-form|fopenmp|fopenacc|fdec|dg-additional-sources|\$omp|\$acc", re.I)


def run(cmd, cwd, timeout=60, stdin=subprocess.DEVNULL):
    try:
        p = subprocess.run(cmd, cwd=cwd, capture_output=True, timeout=timeout, stdin=stdin)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return 124, b"", b"timeout"


def fortran77(path):
    with open(path, errors="replace") as f:
        if MARKERS.search(f.read()):
            return False
    return not any(F90_ONLY.search(s) for s in statements(path, True))


def compile_modules(d):
    """zoltkind, COMMON and interface modules in dependency order; their objects."""
    left = [m for m in sorted(os.listdir(d)) if m == "zoltkind.f90" or m.endswith(("_C.f90", "_I.f90"))]
    done = []
    for _ in range(6):
        rest = [m for m in left if run(["gfortran", *FF, "-ffree-form", "-c", m], d)[0] != 0]
        done += [m[:-4] + ".o" for m in left if m not in rest]
        if rest == left:
            break
        left = rest
    return done, left


def one(zoltx, work, src, f77, opts):
    base = os.path.basename(src)
    name = base[:-2]
    d = os.path.join(work, name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(os.path.join(d, "orig"))
    shutil.copy(src, d)
    shutil.copy(src, os.path.join(d, "orig"))
    r = {"name": name, "in": gotos(src, True), "out": 0, "state": "ok"}
    if f77 and not fortran77(src):
        r["state"] = "skip"
        return r
    rc, _, _ = run(["gfortran", *FF, "-c", base, "-o", "o.o"], os.path.join(d, "orig"))
    if rc != 0:
        r["state"] = "skip"
        return r
    with open(src, errors="replace") as f:
        text = f.read()
    # A test-suite file is run only when the suite runs it.
    runnable = "dg-do" not in text or re.search(r"dg-do\s+run", text) is not None
    program = runnable and run(["gfortran", *FF, "o.o", "-o", "a.out"], os.path.join(d, "orig"))[0] == 0
    rc, _, err = run([zoltx, *opts, base], d, timeout=120)
    if rc >= 128 or rc == 124 or not os.path.exists(os.path.join(d, name + ".f90")):
        r["state"] = "zoltx failed (%d)" % rc
        return r
    r["out"] = gotos(os.path.join(d, name + ".f90"), False)
    objs, bad = compile_modules(d)
    rc, _, err = run(["gfortran", *FF, "-ffree-form", "-c", name + ".f90", "-o", name + ".o"], d)
    if bad or rc != 0:
        r["state"] = "translation does not compile"
        r["detail"] = (err.decode(errors="replace").strip().splitlines() or [""])[:3]
        return r
    if program:
        if run(["gfortran", *FF, name + ".o", *objs, "-o", "t.out"], d)[0] != 0:
            r["state"] = "translation does not link"
            return r
        a = run(["./a.out"], os.path.join(d, "orig"), timeout=10)
        b = run(["./t.out"], d, timeout=10)
        r["program"] = True
        if a[0] != b[0] or a[1] != b[1]:
            r["state"] = "program prints otherwise"
    return r


def main():
    args = sys.argv[1:]
    f77 = "--f77" in args
    opts = [a[len("--opt="):] for a in args if a.startswith("--opt=")]
    args = [a for a in args if a != "--f77" and not a.startswith("--opt=")]
    zoltx, work, files = os.path.realpath(args[0]), os.path.realpath(args[1]), args[2:]
    os.makedirs(work, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        results = list(pool.map(lambda f: one(zoltx, work, os.path.realpath(f), f77, opts), sorted(files)))
    tried = [r for r in results if r["state"] != "skip"]
    counted = [r for r in tried if r["state"] == "ok"]
    g_in = sum(r["in"] for r in counted)
    g_out = sum(r["out"] for r in counted)
    programs = sum(1 for r in counted if r.get("program"))
    print(f"files given: {len(results)}, compiled by gfortran: {len(tried)}, "
          f"counted (translation compiles and runs alike): {len(counted)} ({programs} programs run)")
    print(f"GO TOs and arithmetic IFs, sources:      {g_in}")
    print(f"GO TOs and arithmetic IFs, translations: {g_out}")
    if g_in:
        print(f"restructured away: {100.0 * (g_in - g_out) / g_in:.1f}%")
    print(f"not counted: {len(tried) - len(counted)}")
    for r in tried:
        if r["state"] != "ok":
            print(f"  {r['name']}: {r['state']} {' | '.join(r.get('detail', []))}")
    print("most branches left:")
    for r in sorted(counted, key=lambda r: -r["out"])[:25]:
        if r["out"]:
            print(f"  {r['name']:24} {r['in']:4d} -> {r['out']:4d}")


if __name__ == "__main__":
    main()
