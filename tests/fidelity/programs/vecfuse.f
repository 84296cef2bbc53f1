C     Adjacent single loops fused into one array block before they are
C     translated, with statements between them moved out of the way, and
C     loops that must stay apart.
      PROGRAM VFUSE
      REAL A(100), B(100), C(100), D(100), E(100)
      INTEGER I, N
      N = 40
      DO 5 I = 1, 100
        A(I) = 0.0
        B(I) = MOD(I, 7) + 0.25
        C(I) = MOD(I, 5) * 0.5
        D(I) = 0.0
        E(I) = 1.0
    5 CONTINUE
      CALL THREE(A, B, C, D, E, N)
      WRITE (6, 100) (A(I) + B(I) + C(I) + D(I) + E(I), I = 1, N + 1)
      CALL APART(A, B, C, N)
      WRITE (6, 100) (A(I) + 2.0 * B(I) + 3.0 * C(I), I = 1, N + 1)
      CALL MOVES(A, B, C, D, N)
      WRITE (6, 100) (A(I) + 2.0 * B(I) + 3.0 * C(I) + D(I), I = 1, N)
  100 FORMAT (5F12.4)
      END
C     Three loops of the same shape.
      SUBROUTINE THREE(A, B, C, D, E, N)
      INTEGER N, I
      REAL A(100), B(100), C(100), D(100), E(100)
      DO 10 I = 1, N
        A(I) = B(I) + 1.0
        C(I) = B(I) * 2.0
   10 CONTINUE
      DO 20 I = 1, N
        D(I) = A(I) - C(I)
        E(I) = A(I) + D(I)
   20 CONTINUE
      DO 30 I = 1, N
        B(I) = E(I) * 0.5
        C(I) = C(I) + D(I)
   30 CONTINUE
      END
C     The second loop reads what the first writes one element further on:
C     fusing would change it.
      SUBROUTINE APART(A, B, C, N)
      INTEGER N, I
      REAL A(100), B(100), C(100)
      DO 10 I = 1, N
        A(I) = B(I) + 1.0
   10 CONTINUE
      DO 20 I = 1, N
        C(I) = A(I+1) * 2.0
   20 CONTINUE
      DO 30 I = 1, N
        A(I) = C(I) + 1.0
   30 CONTINUE
      DO 40 I = 1, N
        B(I) = A(I) * 2.0
   40 CONTINUE
      END
C     Scalar statements and a FORMAT between the loops.
      SUBROUTINE MOVES(A, B, C, D, N)
      INTEGER N, I
      REAL A(100), B(100), C(100), D(100), X, Y, Z
      Y = 3.0
      Z = 1.0
      DO 10 I = 1, N
        A(I) = B(I) + Z
   10 CONTINUE
      X = Y
  200 FORMAT (F10.2)
      Z = A(1)
      DO 20 I = 1, N
        C(I) = A(I) * X
   20 CONTINUE
      Y = Z + 1.0
      DO 30 I = 1, N
        D(I) = C(I) + Y
   30 CONTINUE
      WRITE (6, 200) X, Y, Z
      END
