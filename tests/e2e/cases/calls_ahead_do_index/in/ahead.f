C     Function references of assignments in a DO loop, met before the
C     callee's unit: the loop's index is a value the callee may not set.
      PROGRAM MAIN
      INTEGER I, K
      K = 0
      DO 10 I = 1, 3
         K = NEXTI(I) + NEXTI(K)
   10 CONTINUE
      K = KEEPI(K) + KEEPI(I)
      PRINT *, K
      END
      INTEGER FUNCTION NEXTI(N)
      N = N + 1
      NEXTI = N
      END
      INTEGER FUNCTION KEEPI(N)
      N = N + 1
      KEEPI = N
      END
