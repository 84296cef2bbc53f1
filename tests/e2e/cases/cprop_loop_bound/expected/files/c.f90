      SUBROUTINE S(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(20)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: N, I
!-----------------------------------------------
      DO I = 1, 10
         A(I) = 0.0
      END DO
      RETURN 
      END SUBROUTINE S


      SUBROUTINE T(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(20)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: N, I
!-----------------------------------------------
      N = 10
      CALL U(N)
      DO I = 1, N
         A(I) = 0.0
      END DO
      RETURN 
      END SUBROUTINE T
