C     A REDUCTION WHOSE INCREMENT READS AN ELEMENT OF INVARIANT SUBSCRIPT
C     (RB(3)) THAT A STORE THROUGH AN INDEX ARRAY IN THE LOOP MAY CHANGE.
      PROGRAM XRREDI
      REAL RB(20), D, RS, RC(20)
      INTEGER IX(10), I
      DO 5 I = 1, 20
      RB(I) = 0.5*I
      RC(I) = 0.0
    5 CONTINUE
      DO 6 I = 1, 10
      IX(I) = 2*I - 1
    6 CONTINUE
      RS = 0.0
      D = 1.0
      DO 10 I = 1, 10
      RB(IX(I)) = RB(I) + 1.0
      RS = RS + RB(3) - D
   10 CONTINUE
      PRINT *, RS
      PRINT *, RB
      DO 20 I = 1, 10
      RC(IX(I)) = 2.0*I
      RS = RS + RC(5) - D
   20 CONTINUE
      PRINT *, RS
      END
