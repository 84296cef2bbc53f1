C     EQUIVALENCE between arrays of one type: a two-dimensional array
C     and a shorter array laid inside a longer one, read back through
C     every name; the results are checked against the storage layout.
      PROGRAM EQVFLD
      REAL GRID(3,4), LINE(20), PART(5)
      INTEGER IA(6), IB(6)
      EQUIVALENCE (GRID(1,1), LINE(2)), (PART(1), LINE(9))
      EQUIVALENCE (IA(1), IB(1))
      INTEGER I, J, NBAD
      NBAD = 0
      DO 10 I = 1, 20
         LINE(I) = 0.0
   10 CONTINUE
      DO 30 J = 1, 4
         DO 20 I = 1, 3
            GRID(I,J) = REAL(10*J + I)
   20    CONTINUE
   30 CONTINUE
      PART(3) = -1.5
      DO 40 I = 1, 6
         IB(I) = I*I
   40 CONTINUE
      IA(2) = IA(2) + 100
      PRINT 100, (LINE(I), I = 1, 14)
      PRINT 110, GRID(2,3), PART(1), IB(2)
      IF (LINE(2) .NE. 11.0) NBAD = NBAD + 1
      IF (LINE(13) .NE. 43.0) NBAD = NBAD + 1
      IF (GRID(1,4) .NE. -1.5) NBAD = NBAD + 1
      IF (PART(1) .NE. 32.0) NBAD = NBAD + 1
      IF (LINE(11) .NE. -1.5) NBAD = NBAD + 1
      IF (GRID(1,3) .NE. 31.0) NBAD = NBAD + 1
      IF (IB(2) .NE. 104) NBAD = NBAD + 1
      IF (NBAD .EQ. 0) THEN
         PRINT *, 'EQUIVALENCE OK'
      ELSE
         PRINT *, 'EQUIVALENCE BAD', NBAD
      END IF
  100 FORMAT (' LINE', 7F7.1 / '     ', 7F7.1)
  110 FORMAT (' PICKS', 2F7.1, I5)
      END
