      PROGRAM CALLS
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-rr
!**************************************************************
!                                                             *
! SUBROUTINES AND FUNCTIONS CALLED FROM THIS ROUTINE          *
!                                                             *
! FIRST     SECOND    THIRD     FOURTH    FIFTH     SIXTH     *
! SEVENTH                                                     *
!                                                             *
!**************************************************************
      REAL X, Y
      X = 2.0
      CALL FIRST(X)
      Y = SECOND(X) + THIRD(X)
      CALL FOURTH
      CALL FIFTH(Y)
      CALL SIXTH(X, Y)
      CALL SEVENTH
      WRITE (6, *) X, Y
      STOP 
      END
      SUBROUTINE NOCALL(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-rr
!**************************************************************
!                                                             *
! SUBROUTINES AND FUNCTIONS CALLED FROM THIS ROUTINE          *
!                                                             *
! NO SUBROUTINES OR FUNCTIONS CALLED FROM THIS PROGRAM UNIT   *
!                                                             *
!**************************************************************
      REAL A
      A = A + 1.0
      RETURN 
      END
      SUBROUTINE LONGNAMES(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-rr
!**************************************************************
!                                                             *
! SUBROUTINES AND FUNCTIONS CALLED FROM THIS ROUTINE          *
!                                                             *
! INITIALISING        NORMALISATION       STATISTICSX         *
! REPORTWRITER                                                *
!                                                             *
!**************************************************************
      REAL A
      CALL INITIALISING(A)
      CALL NORMALISATION(A)
      CALL STATISTICSX(A)
      CALL REPORTWRITER(A)
      RETURN 
      END
