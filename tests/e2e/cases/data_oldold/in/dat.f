C     TABLES SET BY DATA
      PROGRAM TABS
      INTEGER K, SQ(5), I
      REAL GRID(2,3)
      CHARACTER*4 ABC(4)
      CHARACTER*8 NAME
      LOGICAL ON
C     REPEAT COUNTS AND AN IMPLIED DO
      DATA K /7/, ON /.TRUE./
      DATA GRID / 3*1.5, 3*-2.0 /
      DATA (SQ(I), I = 1, 5) / 1, 4, 9, 16, 25 /
      DATA ABC / 2*'XY', 'PQR', 'Z' /, NAME /'ABCDEFGH'/
      PRINT *, K, ON, SQ
      PRINT *, GRID
      PRINT *, ABC, NAME
      CALL T
      END
C     DATA BEFORE A TYPE STATEMENT GOES AFTER IT
      SUBROUTINE T
      INTEGER K
      DATA K /1/
      REAL A(2)
      DATA A /2*0.5/
      PRINT *, K, A
      END
