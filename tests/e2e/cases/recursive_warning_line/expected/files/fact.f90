      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE fact_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K
!-----------------------------------------------
      CALL FACT(5, K)
      WRITE (6, *) K
      STOP 
      END PROGRAM P


!     The warning for RECURSIVE stands on the heading's line.
      recursive SUBROUTINE FACT(N, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER :: K
!-----------------------------------------------
      IF (N <= 1) THEN
         K = 1
      ELSE
         CALL FACT(N - 1, K)
         K = N*K
      ENDIF
      RETURN 
      END SUBROUTINE FACT
