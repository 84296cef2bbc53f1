C     Initial values written in a STRUCTURE, for a single record and for
C     arrays of records: a scalar field, an array field given a list of
C     values and an array field given one repeated value.
      PROGRAM VRINIT
      STRUCTURE /CELL/
        INTEGER N /5/
        REAL W(3) /1.5, 2*-0.25/
        INTEGER K(2) /2*7/
        CHARACTER*3 TAG /'abc'/
      END STRUCTURE
      RECORD /CELL/ ONE, ROW(4)
      INTEGER I
      ROW(2).N = ROW(2).N + 1
      WRITE (6, 100) ONE.N, ONE.W, ONE.K, ONE.TAG
      DO 10 I = 1, 4
         WRITE (6, 100) ROW(I).N, ROW(I).W, ROW(I).K, ROW(I).TAG
   10 CONTINUE
  100 FORMAT (1X, I3, 3F7.2, 2I3, 1X, A3)
      END
