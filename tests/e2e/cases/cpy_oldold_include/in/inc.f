      PROGRAM INC
C     The shared sizes.
      INCLUDE 'dims.inc'
      INTEGER K(2)
      DATA K / 1, 2 /
      INTEGER I
      DO 10 I = 1, N
         V(I) = REAL(I * K(2))
   10 CONTINUE
      CALL SHOW
      CALL TWICE(2.0D0)
      CALL PFMT
      END
      SUBROUTINE SHOW
      INTEGER M
      DATA M / 7 /
      INCLUDE 'dims.inc'
      PRINT *, V, M
      END
      SUBROUTINE PFMT
      INCLUDE 'fmt.inc'
      WRITE (6, 900) 1.0, 2.0, 3.0
      END
      SUBROUTINE TWICE(DX)
      INCLUDE 'impl.inc'
      PRINT *, DX * 2
      END
