C     Statement functions whose bodies call external functions that
C     the program declares by their type alone: TWICE only from a body,
C     HALF from a body and from the program, DREAL (a compiler's own
C     intrinsic) through the implicit type of its first letter.
      PROGRAM SFNEXT
      IMPLICIT DOUBLE PRECISION (A-H,O-Z)
      DOUBLE PRECISION TWICE, HALF
      COMPLEX*16 Z, W
      G(X) = TWICE(X) + 1.0D0
      H(X) = HALF(X) - TWICE(X)
      RE(W) = DREAL(W)
      Z = (3.5D0, -1.25D0)
      WRITE (6, 100) G(2.0D0), H(8.0D0), HALF(5.0D0), RE(Z)
  100 FORMAT (4F10.4)
      END
      DOUBLE PRECISION FUNCTION TWICE(Y)
      DOUBLE PRECISION Y
      TWICE = 2.0D0 * Y
      END
      DOUBLE PRECISION FUNCTION HALF(Y)
      DOUBLE PRECISION Y
      HALF = Y / 2.0D0
      END
