      SUBROUTINE MOVEPT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ,-yM,-yH
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      STRUCTURE / PT/ 
         INTEGER X, Y
      END STRUCTURE
      RECORD /PT/P
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      P%X = 1
      P%Y = P%X
      WRITE (6, *) P%X, P%Y
      RETURN 
      END SUBROUTINE MOVEPT
