C     HEAT: explicit steps of a rod's temperature
      PROGRAM HEAT
      INTEGER N, I
      PARAMETER (N = 5)
      REAL T(N)
      DO 10 I = 1, N
         T(I) = 0.0
   10 CONTINUE
      T(1) = 100.0
      CALL STEP(T, N)
      PRINT *, T
      END
C
      SUBROUTINE STEP(T, N)
      INTEGER N, I
      REAL T(N)
      DO 20 I = 2, N - 1
         T(I) = 0.5 * (T(I - 1) + T(I + 1))
   20 CONTINUE
      END
