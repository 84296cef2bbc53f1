      PROGRAM V
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xj
      IMPLICIT NONE
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      TYPE PAIR
         SEQUENCE
         INTEGER I
         REAL R
      END TYPE PAIR
      TYPE(PAIR) P
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      P%I = 1
      P%R = 2.0
      WRITE (6, *) P%I, P%R
      STOP 
      END PROGRAM V
