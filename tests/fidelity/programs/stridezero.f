C     Subscripts whose step through the loop may be zero (an induction
C     scalar stepped by an argument, an argument coefficient): a section
C     with a zero stride is not Fortran, so such loops stay loops; a
C     stride that is the DO loop's own step is never zero.
      PROGRAM STRZRO
      REAL X(8), Y(8)
      INTEGER I
      DO 5 I = 1, 8
         X(I) = I
         Y(I) = 0.0
    5 CONTINUE
      CALL CPY(5, X, 1, Y, 0)
      WRITE (6, 100) Y
      CALL CPY(4, X, 2, Y, 1)
      WRITE (6, 100) Y
      CALL CPY(3, X, 0, Y, 2)
      WRITE (6, 100) Y
      CALL CPK(4, X, 0, Y)
      WRITE (6, 100) Y
      CALL CPK(4, X, 2, Y)
      WRITE (6, 100) Y
      CALL SCL(4, X, 2)
      WRITE (6, 100) X
  100 FORMAT (1X, 8F6.1)
      END
      SUBROUTINE CPY(N, SX, INCX, SY, INCY)
      INTEGER N, INCX, INCY, I, IX, IY
      REAL SX(*), SY(*)
      IX = 1
      IY = 1
      DO 10 I = 1, N
         SY(IY) = SX(IX)
         IX = IX + INCX
         IY = IY + INCY
   10 CONTINUE
      END
      SUBROUTINE CPK(N, SX, K, SY)
      INTEGER N, K, I
      REAL SX(*), SY(*)
      DO 10 I = 1, N
         SY(I) = SX(1 + (I-1)*K)
   10 CONTINUE
      END
      SUBROUTINE SCL(N, SX, INCX)
      INTEGER N, INCX, I
      REAL SX(*)
      DO 10 I = 1, N*INCX, INCX
         SX(I) = 2.0*SX(I)
   10 CONTINUE
      END
