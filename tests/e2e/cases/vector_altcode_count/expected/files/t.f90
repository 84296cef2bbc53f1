      SUBROUTINE S(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(200)
      REAL, INTENT(IN) :: B(200)
      REAL, INTENT(INOUT) :: C(200)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      IF (N >= 100) THEN
!ZD$ ALTCODE(100)
         A(:N) = B(:N) + 1.0
      ELSE
         DO I = 1, N
            A(I) = B(I) + 1.0
         END DO
      ENDIF
!ZD$ ALTCODE(100)
      C = B*2.0
      RETURN 
      END SUBROUTINE S
