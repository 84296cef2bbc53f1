C     A whole record passed to a function whose dummies are records.
      PROGRAM VRARG
      STRUCTURE /POINT/
        REAL X, Y
      END STRUCTURE
      RECORD /POINT/ P, Q
      P.X = 1.0
      P.Y = 1.0
      Q.X = 4.0
      Q.Y = 5.0
      PRINT *, DIST(P, Q)
      END
      REAL FUNCTION DIST(P, Q)
      STRUCTURE /POINT/
        REAL X, Y
      END STRUCTURE
      RECORD /POINT/ P, Q
      DIST = SQRT((P.X - Q.X)**2 + (P.Y - Q.Y)**2)
      END
