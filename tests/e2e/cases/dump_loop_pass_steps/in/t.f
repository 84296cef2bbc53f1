      SUBROUTINE S(A, B, D, N)
C     Debugging output of the loop pass: the VECTORIZING DO heading,
C     the scalar steps, the wrap-around temporaries with their groups.
      INTEGER I, N
      REAL A(N), B(N), D(N), U, V
      U = 0.0
      DO 10 I = 1, N
         V = A(I) * 0.5
         D(I) = U + B(I)
         U = V
   10 CONTINUE
      END
