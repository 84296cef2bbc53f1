      SUBROUTINE MIXED(A, N, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: K
      REAL :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, L
!-----------------------------------------------
      DO I = 1, N
         CALL TOUCH(A(I))
      END DO
      DO I = 1, N
         GO TO (11,12,13,14,15) K
   11    CONTINUE
         A(I) = 1.0
   12    CONTINUE
         A(I) = 2.0
   13    CONTINUE
         A(I) = 3.0
   14    CONTINUE
         A(I) = 4.0
   15    CONTINUE
         A(I) = 5.0
      END DO
      IF (N > 0) THEN
         L = 25
         A = 0.0
         IF (K /= 2) A = 1.0
         A = 2.0
         WHERE (A > 0.0) 
            A = -A
         END WHERE
      ENDIF
      RETURN 
      END SUBROUTINE MIXED
