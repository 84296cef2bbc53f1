!     Function references of assignments in a DO loop, met before the
!     callee's unit: the loop's index is a value the callee may not set.
      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE nexti_I
      USE keepi_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, K
!-----------------------------------------------
      K = 0
      DO I = 1, 3
         K = NEXTI(I) + NEXTI(K)
      END DO
      K = KEEPI(K) + KEEPI(I)
      WRITE (6, *) K
      STOP 
      END PROGRAM MAIN


      INTEGER FUNCTION NEXTI (N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(INOUT) :: N
!-----------------------------------------------
      N = N + 1
      NEXTI = N
      RETURN 
      END FUNCTION NEXTI


      INTEGER FUNCTION KEEPI (N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(INOUT) :: N
!-----------------------------------------------
      N = N + 1
      KEEPI = N
      RETURN 
      END FUNCTION KEEPI
