      PROGRAM P
      INTEGER IOS
      LOGICAL OP
      OPEN ( UNIT=8, STATUS='SCRATCH', ERR=90, IOSTAT=IOS ) 
      WRITE ( 8, * ) 1, 2
      ENDFILE 8
      REWIND 8
      READ ( 8, *, END=90 ) I, J
      BACKSPACE ( UNIT=8 ) 
      READ ( 8, '(2I5)', ERR=90 ) I, J
      READ *, K
      INQUIRE ( UNIT=8, OPENED=OP ) 
      CLOSE ( 8, STATUS='DELETE' ) 
      PRINT 100, I, J
  100 FORMAT(2I5)
   90 CONTINUE
      END
