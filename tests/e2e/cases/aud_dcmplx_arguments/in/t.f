      SUBROUTINE S(X, Y, Z)
      DOUBLE PRECISION X, Y, Z
      DOUBLE COMPLEX C
      C = DCMPLX(X, Y, Z)
      PRINT *, C
      END
