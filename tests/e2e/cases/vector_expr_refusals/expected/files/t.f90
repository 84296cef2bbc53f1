      SUBROUTINE VOLAT(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: X
!-----------------------------------------------
      VOLATILE X
      X = 1.0
      DO I = 1, N
         A(I) = X
      END DO
      RETURN 
      END SUBROUTINE VOLAT


      SUBROUTINE CALLF(A, B, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N)
      REAL :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
!   E x t e r n a l   F u n c t i o n s
!-----------------------------------------------
      REAL :: F
!-----------------------------------------------
      DO I = 1, N
         A(I) = F(B(I))
      END DO
      RETURN 
      END SUBROUTINE CALLF


      SUBROUTINE BOUNDS(B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: B(200)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, DIMENSION(100) :: A
!-----------------------------------------------
      DO I = 1, 200
         A(I) = 0.0
      END DO
      B(1) = A(1)
      RETURN 
      END SUBROUTINE BOUNDS


      SUBROUTINE DUMMY(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(100)
!-----------------------------------------------
      A(:200) = 0.0
      RETURN 
      END SUBROUTINE DUMMY
