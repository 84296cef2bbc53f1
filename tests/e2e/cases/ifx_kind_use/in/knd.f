      PROGRAM MAIN
      INTEGER*2 I2
      COMPLEX*16 Z
      LOGICAL*1 L
      REAL*8 R
      I2 = 3
      Z = (1.0D0, 2.0D0)
      L = .TRUE.
      CALL SHOW(I2, Z, L, R)
      CALL TWICE(I2, R)
      PRINT *, R, I2
      END
      SUBROUTINE SHOW(I2, Z, L, R)
      INTEGER*2 I2
      COMPLEX*16 Z
      LOGICAL*1 L
      REAL*8 R
      IF (L) R = I2 * DBLE(Z)
      END
C     A dummy named like the kind of its own type.
      SUBROUTINE TWICE(SHORT, R)
      INTEGER*2 SHORT
      REAL*8 R
      SHORT = SHORT * 2
      R = R + SHORT
      END
