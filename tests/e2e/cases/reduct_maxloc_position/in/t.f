      SUBROUTINE FIND(A, N, AMAX, IMAX, BMAX, JMAX)
      REAL A(*), AMAX, BMAX
      INTEGER I, N, IMAX, JMAX
      DO 10 I = 2, N, 3
         IF (A(I) .GT. AMAX) THEN
            AMAX = A(I)
            IMAX = I
         END IF
   10 CONTINUE
      DO 20 I = 1, N
         IF (A(I) .GE. BMAX) THEN
            BMAX = A(I)
            JMAX = I
         END IF
   20 CONTINUE
      END
