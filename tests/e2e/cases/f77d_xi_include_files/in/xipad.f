      PROGRAM XIPAD
      REAL A(4200), B(4200)
      INTEGER I
      COMMON /BIG/ A, B
      DO 10 I = 1, 4200
         A(I) = I
         B(I) = 2 * I
   10 CONTINUE
      CALL SHOW(A)
      CALL TWICE(B)
      END
      SUBROUTINE SHOW(V)
      INTEGER N
      PARAMETER (N = 4200)
      REAL V(N)
      REAL A(4200), B(4200)
      COMMON /BIG/ A, B
      PRINT *, V(N) + B(1)
      END
      SUBROUTINE TWICE(V)
      INTEGER N
      PARAMETER (N = 4200)
      REAL V(N)
      REAL A(4200), B(4200)
      COMMON /BIG/ A, B
      PRINT *, 2 * V(N) + A(1)
      END
