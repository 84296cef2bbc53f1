      SUBROUTINE S(K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -rx
!**************************************************************
!                                                             *
! SUBROUTINES AND FUNCTIONS CALLED FROM THIS ROUTINE          *
!                                                             *
! NO SUBROUTINES OR FUNCTIONS CALLED FROM THIS PROGRAM UNIT   *
!                                                             *
!**************************************************************
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: K
!-----------------------------------------------
      WRITE (6, 900) K
  900 FORMAT(I5)
      WRITE (6, 910) K
  910 FORMAT(I5,2X,I3)
      RETURN 
      END SUBROUTINE S
