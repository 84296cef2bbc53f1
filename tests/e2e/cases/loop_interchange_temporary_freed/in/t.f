      SUBROUTINE T(D)
C     The index vector of the loop moved inside is allocated and freed
C     in each pass of the outer loop, and freed nowhere else.
      REAL D(4,5,6)
      INTEGER I, J, K
      DO 7 K = 1, 6
         DO 6 J = 1, 5
            DO 3 I = 1, 4
               D(I,J,K) = REAL(I + 10*J + 100*K)
    3       CONTINUE
    6    CONTINUE
    7 CONTINUE
      END
