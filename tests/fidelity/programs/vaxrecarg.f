C     Whole records passed to a function and to a subroutine whose
C     dummies are records, an array of records among them.
      PROGRAM VRARG
      STRUCTURE /POINT/
        REAL X, Y
      END STRUCTURE
      RECORD /POINT/ P, Q, PTS(3)
      INTEGER I
      P.X = 1.0
      P.Y = 1.0
      Q.X = 4.0
      Q.Y = 5.0
      DO 10 I = 1, 3
         PTS(I).X = REAL(I)
         PTS(I).Y = 0.5 * REAL(I)
   10 CONTINUE
      PRINT *, DIST(P, Q)
      CALL MOVE(PTS, 3, Q)
      PRINT *, PTS(2).X, PTS(3).Y
      END
      REAL FUNCTION DIST(P, Q)
      STRUCTURE /POINT/
        REAL X, Y
      END STRUCTURE
      RECORD /POINT/ P, Q
      DIST = SQRT((P.X - Q.X)**2 + (P.Y - Q.Y)**2)
      END
      SUBROUTINE MOVE(PTS, N, BY)
      STRUCTURE /POINT/
        REAL X, Y
      END STRUCTURE
      INTEGER N, I
      RECORD /POINT/ PTS(N), BY
      DO 20 I = 1, N
         PTS(I).X = PTS(I).X + BY.X
         PTS(I).Y = PTS(I).Y - BY.Y
   20 CONTINUE
      END
