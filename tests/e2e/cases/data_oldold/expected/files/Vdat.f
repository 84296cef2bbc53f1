C     TABLES SET BY DATA
      PROGRAM TABS
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER K, SQ(5), I
      REAL GRID(2,3)
      CHARACTER*4 ABC(4)
      CHARACTER*8 NAME
      LOGICAL ON
C     REPEAT COUNTS AND AN IMPLIED DO
      DATA K/ 7/ 
      DATA ON/ .TRUE./ 
      DATA GRID/ 3*1.5, 3* - 2.0/ 
      DATA (SQ(I),I=1,5)/ 1, 4, 9, 16, 25/ 
      DATA ABC/ 2*'XY', 'PQR', 'Z'/ 
      DATA NAME/ 'ABCDEFGH'/ 
      WRITE (6, *) K, ON, SQ
      WRITE (6, *) GRID
      WRITE (6, *) ABC, NAME
      CALL T
      STOP 
      END 
C     DATA BEFORE A TYPE STATEMENT GOES AFTER IT
      SUBROUTINE T
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      INTEGER K
      REAL A(2)
      DATA K/ 1/ 
      DATA A/ 2*0.5/ 
      WRITE (6, *) K, A
      RETURN 
      END 
