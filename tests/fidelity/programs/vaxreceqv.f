C     Records in EQUIVALENCE: a record and an array of records sharing
C     storage with integer and real arrays, and a record of character
C     fields sharing storage with a string.
      PROGRAM VREQV
      STRUCTURE /PAIR/
        INTEGER N
        INTEGER M
      END STRUCTURE
      STRUCTURE /NAME/
        CHARACTER*3 FIRST
        CHARACTER*5 LAST
      END STRUCTURE
      RECORD /PAIR/ P, Q(3)
      RECORD /NAME/ W
      INTEGER K(2), L(6), J(2)
      CHARACTER*8 S
      EQUIVALENCE (P, K), (Q, L), (Q(2), J)
      EQUIVALENCE (W, S)
      INTEGER I
      P.N = 4
      P.M = 7
      PRINT *, 'K', K
      DO 10 I = 1, 6
         L(I) = I * I
   10 CONTINUE
      DO 20 I = 1, 3
         PRINT *, 'Q', I, Q(I).N, Q(I).M
   20 CONTINUE
      J(1) = -1
      PRINT *, 'L', L
      S = 'ABCDEFGH'
      PRINT *, 'W ', W.FIRST, ' ', W.LAST
      W.LAST = 'xyz'
      PRINT *, 'S ', S
      END
