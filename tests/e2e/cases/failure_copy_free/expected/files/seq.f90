!     SEQUENCE-NUMBERED SOURCE
!     lower-case comment
!     star comment
      PROGRAM SEQ
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: A, B
!-----------------------------------------------
      A = 1.0 + 2.0 + 3.0 + 4.0 + 5.0 + 6.0 + 7.0 + 8.0 + 9.0 + 10.0 + 11.0
      B = A*2.0
!     a comment inside the statement
      WRITE (6, 100) A, B
  100 FORMAT(1X,'A = ',F6.1,' B = ',F6.1)
      STOP 
      END PROGRAM SEQ
