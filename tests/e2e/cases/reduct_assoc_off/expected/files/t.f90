      SUBROUTINE DOTA(A, B, S, P)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -dA
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: S
      REAL, INTENT(INOUT) :: P
      REAL, INTENT(IN) :: A(50)
      REAL, INTENT(IN) :: B(50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
!     With the associative transform off a sum or a product over the
!     loop is not written as a reduction: the loops stay.
      DO I = 1, 50
         S = S + A(I)*B(I)
      END DO
      DO I = 1, 50
         P = P/A(I)
      END DO
      RETURN 
      END SUBROUTINE DOTA
