!     -i8: A LITERAL WITH A FOUR-BYTE KIND KEEPS ITS KIND WHEN DEFAULT
!     INTEGERS ARE EIGHT BYTES; THE PLAIN LITERAL OF THE SAME VALUE IS
!     EIGHT BYTES.
      PROGRAM HG
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  LONG
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER(SELECTED_INT_KIND(9)) :: J1, J2, J3, J4, J5, K4
!-----------------------------------------------
      J1 = 0
      K4 = HUGE(J1)
      J2 = 0
      J3 = 7
      WRITE (6, *) K4, HUGE(J2), HUGE(0), KIND(J3), KIND(7)
      J4 = 0
      J5 = -7
      WRITE (6, *) HUGE(0) - HUGE(J4), J5 + 3, 7
      STOP 
      END PROGRAM HG
