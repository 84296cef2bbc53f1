      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K
!-----------------------------------------------
      K = 1
      WRITE (*, '(A)') 'PAUSE '
      READ *
      IF (K > 0) THEN
         WRITE (*, '(A,I5)') 'PAUSE ', 12345
         READ *
      ENDIF
      WRITE (*, '(2A)') 'PAUSE ', 'WAIT'
      READ *
      STOP 
      END PROGRAM P
