      SUBROUTINE GATHER(B, C)
      INTEGER N, M
      PARAMETER (N = 100, M = 50)
      REAL A(200), B(N,M), C(N,M)
      INTEGER IX(N), I, J
      DATA A /200*1.5/, IX /100*7/
C Neither A nor IX changes in the nest: A(IX(I)) is computed once.
      DO 20 J = 1, M
        DO 10 I = 1, N
          B(I,J) = A(IX(I)) * C(I,J)
   10   CONTINUE
   20 CONTINUE
C A changes in the nest: the reference stays where it is.
      DO 40 J = 1, M
        DO 30 I = 1, N
          C(I,J) = A(IX(I)) + B(I,J)
          A(I) = C(I,J)
   30   CONTINUE
   40 CONTINUE
      END
