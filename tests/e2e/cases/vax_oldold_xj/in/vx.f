C     Fortran 77 out again with the records made derived types: a record
C     in COMMON, initial values for an array of records, a record passed
C     whole to a subroutine.
      PROGRAM VX
      STRUCTURE /PAIR/
        INTEGER K
        REAL V
      END STRUCTURE
      STRUCTURE /CELL/
        INTEGER N /3/
        REAL W(2) /2*0.5/
      END STRUCTURE
      RECORD /PAIR/ P
      RECORD /CELL/ ROW(2)
      COMMON /SHARED/ P
      P.K = 1
      P.V = 4.0
      CALL SHOW(ROW(2))
      WRITE (6, *) P.K, P.V, ROW(1).N
      END
      SUBROUTINE SHOW(R)
      STRUCTURE /CELL/
        INTEGER N
        REAL W(2)
      END STRUCTURE
      RECORD /CELL/ R
      WRITE (6, *) R.N, R.W(2)
      END
