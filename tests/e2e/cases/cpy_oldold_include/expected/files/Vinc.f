      PROGRAM INC
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
C     The shared sizes.
      INCLUDE 'dims.inc'
      INTEGER K(2)
      INTEGER I
      DATA K/ 1, 2/ 
      DO I = 1, N
         V(I) = REAL(I*K(2))
      END DO
      CALL SHOW
      CALL TWICE(2.0D0)
      CALL PFMT
      STOP 
      END 
      SUBROUTINE SHOW
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER M
      INCLUDE 'dims.inc'
      DATA M/ 7/ 
      WRITE (6, *) V, M
      RETURN 
      END 
      SUBROUTINE PFMT
  900 FORMAT (' V', 3F6.2)
      WRITE (6, 900) 1.0, 2.0, 3.0
      END
      SUBROUTINE TWICE(DX)
      IMPLICIT DOUBLE PRECISION (D)
      PRINT *, DX * 2
      END
