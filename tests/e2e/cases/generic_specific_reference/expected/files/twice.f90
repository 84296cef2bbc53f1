      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: Y, Z
!-----------------------------------------------
      INTERFACE TWICE
      REAL FUNCTION TWR (X)
      REAL :: X
      END FUNCTION TWR
      INTEGER FUNCTION TWI (K)
      INTEGER :: K
      END FUNCTION TWI
      END INTERFACE 
      Y = TWR(2.0)
      Z = TWICE('A')
      WRITE (6, *) Y
      STOP 
      END PROGRAM P
