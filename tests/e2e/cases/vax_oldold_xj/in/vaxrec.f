C     Record structures of the vendor extension: a structure with a
C     nested record, a UNION of two MAPs, arrays of records and record
C     components in expressions and calls.
      PROGRAM VAXREC
      STRUCTURE /POINT/
        REAL X, Y
        INTEGER TAG
      END STRUCTURE
      STRUCTURE /SHAPE/
        RECORD /POINT/ CORNER(2)
        CHARACTER*6 KIND
        UNION
          MAP
            INTEGER SIDES
          END MAP
          MAP
            REAL RADIUS
          END MAP
        END UNION
      END STRUCTURE
      RECORD /POINT/ A, PTS(3)
      RECORD /SHAPE/ S
      INTEGER I
      REAL DIST
      A.X = 1.0
      A.Y = 2.0
      A.TAG = 7
      DO 10 I = 1, 3
         PTS(I).X = A.X * I
         PTS(I).Y = A.Y + I
         PTS(I).TAG = I
   10 CONTINUE
      S.CORNER(1).X = 0.5
      S.CORNER(2).Y = PTS(3).Y
      S.KIND = 'square'
      S.SIDES = 4
      PRINT *, A.X, A.Y, A.TAG
      PRINT *, (PTS(I).X, PTS(I).Y, PTS(I).TAG, I = 1, 3)
      PRINT *, S.CORNER(1).X, S.CORNER(2).Y, S.KIND, S.SIDES
      S.RADIUS = 2.5
      PRINT *, 'RADIUS', S.RADIUS
      PRINT *, 'DIST', DIST(PTS(1).X, PTS(1).Y, PTS(3).X, PTS(3).Y)
      CALL MOVE(PTS(2).X, PTS(2).Y)
      PRINT *, 'MOVED', PTS(2).X, PTS(2).Y
      END

      REAL FUNCTION DIST(X1, Y1, X2, Y2)
      REAL X1, Y1, X2, Y2
      DIST = SQRT((X1 - X2)**2 + (Y1 - Y2)**2)
      END

      SUBROUTINE MOVE(X, Y)
      REAL X, Y
      STRUCTURE /STEP/
        REAL DX, DY
      END STRUCTURE
      RECORD /STEP/ D
      D.DX = 0.25
      D.DY = -1.0
      X = X + D.DX
      Y = Y + D.DY
      END
