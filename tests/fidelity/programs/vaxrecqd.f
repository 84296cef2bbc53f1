C     An array of records sharing storage with an integer array: loops that
C     store through one and read through the other carry a dependence.
      PROGRAM VREQD
      STRUCTURE /PAIR/
        INTEGER N
        INTEGER M
      END STRUCTURE
      RECORD /PAIR/ Q(8)
      INTEGER L(16), I
      EQUIVALENCE (Q, L)
      DO 5 I = 1, 16
         L(I) = I
    5 CONTINUE
      DO 10 I = 1, 7
         Q(I+1).N = L(2*I-1) + 1
   10 CONTINUE
      PRINT *, L
      DO 20 I = 1, 7
         L(2*I+1) = Q(I).N * 2
   20 CONTINUE
      PRINT *, L
      END
