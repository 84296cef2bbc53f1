C     Loops whose references cross in the middle of the iteration space
C     (A(I) against A(N-I+1)) run as two versions, each over one side of
C     the crossing point.
      PROGRAM CROSSING
      INTEGER N
      DO 10 N = 0, 7
         CALL CROSS1(N)
   10 CONTINUE
      CALL CROSS2(9)
      CALL CROSS2(10)
      END
      SUBROUTINE CROSS1(N)
      INTEGER N, I
      REAL A(20), B(20), C(20), S
      DO 5 I = 1, 20
         A(I) = MOD(I*3, 7)
         B(I) = MOD(I*5, 4)
         C(I) = 0.0
    5 CONTINUE
      DO 10 I = 1, N
         A(I) = A(N-I+1) + B(I)
   10 CONTINUE
      DO 20 I = 1, N
         C(I) = B(I) * 2.0
         B(I) = B(N-I+1) - A(I)
         C(I) = C(I) + B(I)
   20 CONTINUE
      S = 0.0
      DO 30 I = 1, N
         A(I) = A(N+1-I) * 0.5 + C(I)
         S = S + B(I)
   30 CONTINUE
      PRINT *, N, S
      PRINT *, A
      PRINT *, B
      PRINT *, C
      END
      SUBROUTINE CROSS2(N)
      INTEGER N, I
      DOUBLE PRECISION X(12), Y(12)
      DO 5 I = 1, 12
         X(I) = I
         Y(I) = 13 - I
    5 CONTINUE
      DO 10 I = 1, N
         X(I) = X(N-I+1) * Y(I) + 1.0D0
         Y(I) = Y(N-I+1) - X(I)
   10 CONTINUE
      PRINT *, X
      PRINT *, Y
      END
