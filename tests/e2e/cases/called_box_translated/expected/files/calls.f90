      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -rr
!**************************************************************
!                                                             *
! SUBROUTINES AND FUNCTIONS CALLED FROM THIS ROUTINE          *
!                                                             *
! S         F                                                 *
!                                                             *
!**************************************************************
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE s_I
      USE f_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: X
!-----------------------------------------------
      X = 1.0
      CALL S(X)
      WRITE (6, *) F(X)
      STOP 
      END PROGRAM P


      SUBROUTINE S(X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -rr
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
      REAL, INTENT(OUT) :: X
!-----------------------------------------------
      X = 2.0
      RETURN 
      END SUBROUTINE S


      REAL FUNCTION F (X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -rr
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
      REAL, INTENT(IN) :: X
!-----------------------------------------------
      F = X
      RETURN 
      END FUNCTION F
