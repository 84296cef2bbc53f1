      PROGRAM V
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      STRUCTURE / PAIR/ 
         INTEGER I
         UNION
            MAP
               REAL R
            END MAP
            MAP
               INTEGER K
            END MAP
         END UNION
      END STRUCTURE
      RECORD /PAIR/P
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      P%I = 1
      P%R = 2.0
      WRITE (6, *) P%I, P%R
      STOP 
      END PROGRAM V
