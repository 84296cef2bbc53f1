      PROGRAM P
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: IOS, I, J, K
      LOGICAL :: OP
!-----------------------------------------------
      OPEN(UNIT=8, STATUS='SCRATCH', ERR=90, IOSTAT=IOS, POSITION='asis')
      WRITE (8, *) 1, 2
      ENDFILE 8
      REWIND 8
      READ (8, *, END=90) I, J
      BACKSPACE (UNIT=8)
      READ (8, '(2I5)', ERR=90) I, J
      READ (5, *) K
      INQUIRE(UNIT=8, OPENED=OP)
      CLOSE(8, STATUS='DELETE')
      WRITE (6, 100) I, J
  100 FORMAT(2I5)
   90 CONTINUE
      STOP 
      END PROGRAM P
