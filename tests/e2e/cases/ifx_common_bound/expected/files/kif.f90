      PROGRAM MAIN
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
      USE SZ_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE fill_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL(DOUBLE), DIMENSION(4) :: D
!-----------------------------------------------
      N = 4
      CALL FILL(D, 2.5D0)
      WRITE (6, *) D
      STOP 
      END PROGRAM MAIN


      SUBROUTINE FILL(D, V)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
      USE SZ_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL(DOUBLE), INTENT(IN) :: V
      REAL(DOUBLE), INTENT(INOUT) :: D(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 1, N
         D(I) = V*I
      END DO
      RETURN 
      END SUBROUTINE FILL
