!     BUMP never sets its result (message 598) and is copied as read.
!     MAIN, ahead of it, and AFTER, behind it, are written with its
!     interface module: the module must give BUMP's type, so that both
!     compile without their own declaration of it.
      PROGRAM MAIN
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE bump_I
      USE after_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K
      REAL(DOUBLE) :: X
!-----------------------------------------------
      K = 1
      X = BUMP(K)
      CALL AFTER(K)
      WRITE (6, *) K
      STOP 
      END PROGRAM MAIN
      DOUBLE PRECISION FUNCTION BUMP(N)
      INTEGER N
      N = N + 1
      END


      SUBROUTINE AFTER(K)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE bump_I
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER :: K
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL(DOUBLE) :: Z
!-----------------------------------------------
      Z = BUMP(K)
      K = K*10
      RETURN 
      END SUBROUTINE AFTER
