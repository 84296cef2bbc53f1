#!/usr/bin/env python3
"""Writes a fixed-form Fortran 77 numerical library of long units, at least
MIN lines in all: mklong.py PREFIX [MIN [LINES_PER_UNIT]].

Each unit is a subroutine of about LINES_PER_UNIT lines (445 by default,
the shape of a library of long routines: 100,000 lines in about 225 units)
made of numerical kernels in turn: element-wise loops, stencils,
recurrences, reductions, searches, conditional updates, two-level nests,
loops closed by IF-GOTO and calls of earlier units. Every unit shares one
COMMON block. The same arguments always give the same files, written as
PREFIX_001.f, PREFIX_002.f, ... of at most 1000 units each; their names
are printed, one a line, after the summary line."""
import random
import re
import sys

HEAD = """\
      SUBROUTINE {name}(N, M, A, B, C, D, W, V, S)
      INTEGER N, M
      REAL A(N), B(N), C(N), D(N), W(M,M), V(M,M), S
      INTEGER I, J, K, L, IT, IMAX
      REAL T, U, X, Y, AMAX
      REAL EPS
      INTEGER ITMAX
      COMMON /LIBCTL/ EPS, ITMAX
C
C  Purpose
C  =======
C
C     {name} applies a sequence of numerical kernels to the vectors
C     A, B, C and D of length N and the matrices W and V of order M,
C     and accumulates a checksum of the results in S.
C
C  Arguments
C  =========
C
C     N       (input) INTEGER
C             The length of the vectors A, B, C and D.  N >= 0.
C
C     M       (input) INTEGER
C             The order of the matrices W and V.  M >= 0.
C
C     A, B, C, D (input/output) REAL arrays, dimension (N)
C             The vectors updated by the kernels.
C
C     W, V    (input/output) REAL arrays, dimension (M,M)
C             The matrices updated by the kernels.
C
C     S       (input/output) REAL
C             On exit, S plus the checksum of this call.
C
C  Further details
C  ===============
C
C     EPS and ITMAX in COMMON /LIBCTL/ control the iterations.
C
C  =====================================================================
C"""

COMMENTS = [
    "Update the vector with the scaled source.",
    "Smooth the vector with a three-point stencil.",
    "Accumulate the running recurrence.",
    "Form the inner product and add it to the checksum.",
    "Find the element of largest value.",
    "Take the distance of each element from the shift.",
    "Update the matrix column by column.",
    "Sum each column of the matrix.",
    "Iterate to the square root of the shift.",
    "Copy the scaled vector when there is one to copy.",
    "Scalar work on the end elements.",
    "Split the sum of two vectors.",
]

KERNELS = [
    # Element-wise update.
    """\
      DO {l1} I = 1, N
         {a}(I) = {b}(I)*{f1} + {c}(I)
   {l1} CONTINUE""",
    # Three-point stencil.
    """\
      DO {l1} I = 2, N - 1
         {a}(I) = 0.25*({b}(I-1) + 2.0*{b}(I) + {b}(I+1))
   {l1} CONTINUE""",
    # First-order recurrence.
    """\
      DO {l1} I = 2, N
         {a}(I) = {a}(I-1)*{f1} + {b}(I)
   {l1} CONTINUE""",
    # Dot product.
    """\
      T = 0.0
      DO {l1} I = 1, N
         T = T + {a}(I)*{b}(I)
   {l1} CONTINUE
      S = S + T""",
    # Largest element and its place.
    """\
      AMAX = {a}(1)
      IMAX = 1
      DO {l1} I = 2, N
         IF ({a}(I) .GT. AMAX) THEN
            AMAX = {a}(I)
            IMAX = I
         ENDIF
   {l1} CONTINUE
      S = S + AMAX + REAL(IMAX)""",
    # Conditional update.
    """\
      DO {l1} I = 1, N
         IF ({b}(I) .GE. {f2}) THEN
            {a}(I) = {b}(I) - {f2}
         ELSE
            {a}(I) = {f2} - {b}(I)
         ENDIF
   {l1} CONTINUE""",
    # Matrix-vector style nest.
    """\
      DO {l1} J = 1, M
         DO {l2} I = 1, M
            W(I,J) = W(I,J) + {f1}*V(I,J)
   {l2}    CONTINUE
   {l1} CONTINUE""",
    # Column sums through a scalar.
    """\
      DO {l1} J = 1, M
         T = 0.0
         DO {l2} I = 1, M
            T = T + V(I,J)
   {l2}    CONTINUE
         W(1,J) = T
   {l1} CONTINUE""",
    # Iteration closed by IF-GOTO.
    """\
      X = {f2}
      IT = 0
   {l1} CONTINUE
      Y = 0.5*(X + {f2}/X)
      IT = IT + 1
      IF (ABS(Y - X) .LT. EPS) GO TO {l2}
      X = Y
      IF (IT .LT. ITMAX) GO TO {l1}
   {l2} CONTINUE
      S = S + Y""",
    # Scaled copy with a guard by GOTO.
    """\
      U = {f1}
      IF (N .LT. 2) GO TO {l2}
      DO {l1} I = 1, N
         {c}(I) = U*{a}(I)
   {l1} CONTINUE
   {l2} CONTINUE""",
    # Scalar block.
    """\
      T = {a}(1) + {b}(N)
      U = T*T - {f1}
      IF (U .LT. 0.0) U = -U
      S = S + SQRT(U)""",
    # Two arrays in step.
    """\
      DO {l1} I = 1, N
         T = {a}(I) + {b}(I)
         {c}(I) = T*{f1}
         {d}(I) = T - {c}(I)
   {l1} CONTINUE""",
]


def unit(name, rng, target, callee):
    lines = HEAD.format(name=name).split("\n")
    label = 10
    arrays = "ABCD"
    while len(lines) < target - 4:
        which = rng.randrange(len(KERNELS))
        kernel = KERNELS[which]
        if rng.random() < 0.7:
            lines += ["*", "*     " + COMMENTS[which], "*"]
        a, b, c, d = rng.sample(arrays, 4)
        text = kernel.format(l1=str(label), l2=str(label + 5), a=a, b=b, c=c, d=d,
                             f1=f"{rng.randint(1, 9)}.{rng.randint(0, 9)}",
                             f2=f"{rng.randint(1, 9)}.{rng.randint(1, 9)}")
        label += 10
        for l in text.split("\n"):
            # Labels right-aligned in columns 1-5.
            m = re.match(r"^ *(\d+)( +)(.*)$", l)
            if m:
                l = f"{m.group(1):>5} " + " " * (len(m.group(2)) - 1) + m.group(3)
            lines.append(l)
    if callee:
        lines.append(f"      CALL {callee}(N, M, B, C, D, A, V, W, S)")
    lines += ["      RETURN", "      END"]
    return lines


def main():
    prefix = sys.argv[1]
    minimum = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    per_unit = int(sys.argv[3]) if len(sys.argv) > 3 else 445
    rng = random.Random(83)
    files = []
    f = None
    written = 0
    units = 0
    try:
        while written < minimum:
            if units % 1000 == 0:
                if f:
                    f.close()
                files.append(f"{prefix}_{len(files) + 1:03d}.f")
                f = open(files[-1], "w")
            name = f"LIB{units:05d}"
            callee = f"LIB{units - 1:05d}" if units % 1000 > 0 and units % 3 == 0 else None
            for l in unit(name, rng, per_unit, callee):
                f.write(l + "\n")
                written += 1
            units += 1
    finally:
        if f:
            f.close()
    print(f"{prefix}: {written} lines, {units} units of about {per_unit} lines in {len(files)} files")
    for name in files:
        print(name)


main()
