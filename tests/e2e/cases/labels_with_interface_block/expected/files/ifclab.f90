      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      INTERFACE
      SUBROUTINE EXT(A)
      REAL :: A
      END SUBROUTINE EXT
      END INTERFACE 
      X = 1.0
      IF (.NOT.X>0.0) X = 2.0
      CALL EXT(X)
      CALL S1(X)
      WRITE (6, *) X
      STOP 
      CONTAINS


      SUBROUTINE S1(Y)
      REAL :: Y
      IF (.NOT.Y>1.0) Y = Y + 1.0
      Y = Y*2.0
      END SUBROUTINE S1
      END PROGRAM P


      SUBROUTINE EXT(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A
!-----------------------------------------------
      A = A + 0.5
      RETURN 
      END SUBROUTINE EXT
