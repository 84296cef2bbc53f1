      SUBROUTINE S1(X, Y, Z)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: X(50)
      REAL, INTENT(IN) :: Y(50)
      REAL, INTENT(IN) :: Z(50)
!-----------------------------------------------
      X = Y*Z
      RETURN 
      END SUBROUTINE S1


      SUBROUTINE S2(X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: X(50)
      REAL, INTENT(IN) :: Y(50)
!-----------------------------------------------
      X(3:48) = Y(:46) - Y(5:50)
      RETURN 
      END SUBROUTINE S2


      SUBROUTINE S3(X, Y, M, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: M
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: X(100)
      REAL, INTENT(IN) :: Y(100)
!-----------------------------------------------
      IF (N - M + 1 > 0) THEN
         X(M:N) = Y(M:N) + 1.0
      ENDIF
      RETURN 
      END SUBROUTINE S3
