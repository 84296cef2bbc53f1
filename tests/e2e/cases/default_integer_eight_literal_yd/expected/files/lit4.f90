!     -i8: A LITERAL WITH A FOUR-BYTE KIND KEEPS ITS KIND WHEN DEFAULT
!     INTEGERS ARE EIGHT BYTES; THE PLAIN LITERAL OF THE SAME VALUE IS
!     EIGHT BYTES.
      PROGRAM HG
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
      INTEGER*4 K4
      INTEGER*4 J1, J2, J3, J4, J5
      J1 = 0
      K4 = HUGE(J1)
      J2 = 0
      J3 = 7
      WRITE (6, *) K4, HUGE(J2), HUGE(0), KIND(J3), KIND(7)
      J4 = 0
      J5 = -7
      WRITE (6, *) HUGE(0) - HUGE(J4), J5 + 3, 7
      STOP 
      END
