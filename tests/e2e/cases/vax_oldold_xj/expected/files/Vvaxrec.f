C     Record structures of the vendor extension: a structure with a
C     nested record, a UNION of two MAPs, arrays of records and record
C     components in expressions and calls.
      PROGRAM VAXREC
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy -xJ
      INTEGER I
      REAL DIST
      TYPE POINT
         SEQUENCE 
         REAL X
         REAL Y
         INTEGER TAG
      END TYPE POINT
      TYPE SHAPE
         SEQUENCE 
         TYPE(POINT) CORNER(2)
         CHARACTER*6 KIND
         INTEGER SIDES
      END TYPE SHAPE
      TYPE SHAPE1
         SEQUENCE 
         TYPE(POINT) CORNER(2)
         CHARACTER*6 KIND
         REAL RADIUS
      END TYPE SHAPE1
      TYPE(POINT) A
      TYPE(POINT) PTS(3)
      TYPE(SHAPE) S
      TYPE(SHAPE1) S1
      EQUIVALENCE (S, S1)
      A%X = 1.0
      A%Y = 2.0
      A%TAG = 7
      DO I = 1, 3
         PTS(I)%X = A%X*I
         PTS(I)%Y = A%Y + I
         PTS(I)%TAG = I
      END DO
      S%CORNER(1)%X = 0.5
      S%CORNER(2)%Y = PTS(3)%Y
      S%KIND = 'square'
      S%SIDES = 4
      WRITE (6, *) A%X, A%Y, A%TAG
      WRITE (6, *) (PTS(I)%X,PTS(I)%Y,PTS(I)%TAG,I=1,3)
      WRITE (6, *) S%CORNER(1)%X, S%CORNER(2)%Y, S%KIND, S%SIDES
      S1%RADIUS = 2.5
      WRITE (6, *) 'RADIUS', S1%RADIUS
      WRITE (6, *) 'DIST', DIST(PTS(1)%X,PTS(1)%Y,PTS(3)%X,PTS(3)%Y)
      CALL MOVE(PTS(2)%X, PTS(2)%Y)
      WRITE (6, *) 'MOVED', PTS(2)%X, PTS(2)%Y
      STOP 
      END 
 
      REAL FUNCTION DIST (X1, Y1, X2, Y2)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy -xJ
      REAL X1, Y1, X2, Y2
      DIST = SQRT((X1 - X2)**2 + (Y1 - Y2)**2)
      RETURN 
      END 
 
      SUBROUTINE MOVE(X, Y)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy -xJ
      REAL X, Y
      TYPE STEP
         SEQUENCE 
         REAL DX
         REAL DY
      END TYPE STEP
      TYPE(STEP) D
      D%DX = 0.25
      D%DY = -1.0
      X = X + D%DX
      Y = Y + D%DY
      RETURN 
      END 
