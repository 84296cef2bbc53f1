#!/usr/bin/env python3
"""Vectorisation kernels in array syntax against gfortran: kernels.py ZOLTX [PROGRAM...]

Opt-in, not run by ctest. The programs (by default the fidelity programs
vben*.f) call each kernel as CALL NAME(NTIMES, ...). For every kernel it
reports whether gfortran -O3 -march=native vectorises a loop of it
(-fopt-info-vec-optimized, "loop vectorized" on a line of the kernel) and
whether zoltx writes it in array syntax: the kernel's translated unit holds
an executable statement with an array section, a WHERE or a FORALL
(counted in the output, as tests/fidelity/figures.py counts them). zoltx
runs in its default mode and with -xR. Prints the totals and the kernels
each side has alone. Asserts nothing."""
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "fidelity"))
from figures import DECLARATION, WHERE, section_in, statements  # noqa: E402

UNIT = re.compile(r"^\s*(?:(?:REAL|INTEGER|DOUBLE\s*PRECISION|LOGICAL)\s+)?(PROGRAM|SUBROUTINE|FUNCTION)\s+(\w+)", re.I)
KERNEL_CALL = re.compile(r"^\s+CALL\s+(\w+)\s*\(\s*NTIMES\b", re.I | re.M)
VECTORIZED = re.compile(r":(\d+):\d+: optimized: loop vectorized")


def owners(lines):
    """The unit each line (1-based) belongs to."""
    cur, out = None, {}
    for k, line in enumerate(lines, 1):
        m = UNIT.match(line)
        if m and not re.match(r"^\s*END\b", line, re.I):
            cur = m.group(2).upper()
        out[k] = cur
    return out


def gfortran_vectorised(path):
    err = subprocess.run(["gfortran", "-O3", "-march=native", "-std=legacy", "-w", "-c",
                          "-fopt-info-vec-optimized", path, "-o", os.devnull],
                         capture_output=True, text=True).stderr
    with open(path, errors="replace") as f:
        owner = owners(f.read().split("\n"))
    return {owner.get(int(m.group(1))) for m in VECTORIZED.finditer(err)}


def array_syntax_units(path):
    """Units of a free-form translation holding an array-syntax statement."""
    found, cur = set(), None
    for s in statements(path, False):
        m = UNIT.match(s)
        if m:
            cur = m.group(2).upper()
            continue
        if cur and (WHERE.match(s) or ("::" not in s and not DECLARATION.match(s) and section_in(s))):
            found.add(cur)
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    zoltx = os.path.realpath(sys.argv[1])
    here = os.path.dirname(os.path.realpath(__file__))
    programs = sys.argv[2:] or sorted(glob.glob(os.path.join(here, "..", "fidelity", "programs", "vben*.f")))
    modes = {"default": [], "-xR": ["-xR"]}
    kernels, gvec, zvec = [], set(), {m: set() for m in modes}
    with tempfile.TemporaryDirectory() as work:
        for prog in programs:
            with open(prog, errors="replace") as f:
                names = [n.upper() for n in KERNEL_CALL.findall(f.read())]
            kernels += names
            gvec |= gfortran_vectorised(prog) & set(names)
            for mode, args in modes.items():
                d = os.path.join(work, mode + os.path.basename(prog))
                os.makedirs(d)
                out = os.path.join(d, os.path.basename(prog)[:-2] + ".f90")
                subprocess.run([zoltx, *args, "-o", out, os.path.realpath(prog)], cwd=d, capture_output=True)
                zvec[mode] |= array_syntax_units(out) & set(names)
    print(f"{len(kernels)} kernels; gfortran -O3 vectorises {len(gvec)}")
    for mode in modes:
        z = zvec[mode]
        print(f"zoltx {mode:8} array syntax {len(z):4d}   both {len(z & gvec):4d}")
        print(f"  gfortran only: {' '.join(sorted(gvec - z))}")
        print(f"  zoltx only:    {' '.join(sorted(z - gvec))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
