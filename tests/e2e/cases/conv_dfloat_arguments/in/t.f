      SUBROUTINE S(I, J)
      DOUBLE PRECISION Y
      Y = DFLOAT(I, J)
      END
