C     Named constants that are arrays: each keeps its bounds and its
C     value, declared once.
      PROGRAM PARAMARR
      CHARACTER*2 A(1), B
      PARAMETER (A = '12', B = 'xy')
      REAL R(2)
      PARAMETER (R = 1.5)
      INTEGER K(2, 3)
      PARAMETER (K = 7)
      INTEGER I, J, ISUM
      ISUM = 0
      DO 10 J = 1, 3
         DO 10 I = 1, 2
            ISUM = ISUM + K(I, J) * (I + J)
   10 CONTINUE
      PRINT *, A(1), ' ', B, R(1) + R(2), ISUM
      PRINT *, A(1)(2:2), LEN(A(1)), R
      CALL SHOW(R)
      END
      SUBROUTINE SHOW(X)
      REAL X(2)
      INTEGER M(3)
      PARAMETER (M = 4)
      PRINT *, X(1) * M(3), M(1) + M(2)
      END
