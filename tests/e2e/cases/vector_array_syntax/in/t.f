      SUBROUTINE S1(X, Y, Z)
      REAL X(50), Y(50), Z(50)
      DO 10 I = 1, 50
      X(I) = Y(I) * Z(I)
   10 CONTINUE
      END
      SUBROUTINE S2(X, Y)
      REAL X(50), Y(50)
      DO 10 I = 3, 48
      X(I) = Y(I-2) - Y(I+2)
   10 CONTINUE
      END
      SUBROUTINE S3(X, Y, M, N)
      REAL X(100), Y(100)
      DO 10 I = M, N
      X(I) = Y(I) + 1.0
   10 CONTINUE
      END
