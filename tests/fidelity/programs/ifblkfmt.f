C     FORMAT statements standing among the declarations, one of them
C     shared by two WRITE statements, one after the last declaration.
      PROGRAM IFBLKFMT
      INTEGER I
  100 FORMAT(1X, 'I=', I4, ' J=', I4)
      REAL X
  110 FORMAT(1X, 'X=', F8.3)
      CHARACTER*8 NAME
      DATA NAME /'formats'/
  120 FORMAT(1X, A, '|')
      I = 42
      X = 1.5
      WRITE (*, 100) I, I + 1
      WRITE (*, 110) X
      WRITE (*, 100) -I, 7
      WRITE (*, 120) NAME
      CALL SUB(X)
      END

      SUBROUTINE SUB(Y)
      REAL Y
  200 FORMAT(1X, 'SUB', 2F6.2)
      WRITE (*, 200) Y, Y * 2.0
      END
