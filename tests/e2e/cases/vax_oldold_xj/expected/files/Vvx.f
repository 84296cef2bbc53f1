C     Fortran 77 out again with the records made derived types: a record
C     in COMMON, initial values for an array of records, a record passed
C     whole to a subroutine.
      PROGRAM VX
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy -xJ
      COMMON /SHARED/P
      TYPE PAIR
         SEQUENCE 
         INTEGER K
         REAL V
      END TYPE PAIR
      TYPE CELL
         SEQUENCE 
         INTEGER N
         REAL W(2)
      END TYPE CELL
      TYPE(PAIR) P
      TYPE(CELL) ROW(2)
      DATA (ROW(J1)%N,J1=1,2)/ 2*3/ 
      DATA (ROW(J1)%W(1),J1=1,2)/ 2*0.5/ 
      DATA (ROW(J1)%W(2),J1=1,2)/ 2*0.5/ 
      INTEGER J1
      P%K = 1
      P%V = 4.0
      CALL SHOW(ROW(2))
      WRITE (6, *) P%K, P%V, ROW(1)%N
      STOP 
      END 
      SUBROUTINE SHOW(R)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy -xJ
      TYPE CELL
         SEQUENCE 
         INTEGER N
         REAL W(2)
      END TYPE CELL
      TYPE(CELL) R
      WRITE (6, *) R%N, R%W(2)
      RETURN 
      END 
