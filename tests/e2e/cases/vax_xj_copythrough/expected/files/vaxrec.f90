!     Record structures of the vendor extension: a structure with a
!     nested record, a UNION of two MAPs, arrays of records and record
!     components in expressions and calls.
      PROGRAM VAXREC
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ,-yd
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE dist_I
      USE move_I
      IMPLICIT NONE
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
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
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      EQUIVALENCE (S, S1)
      A%X = 1.0
      A%Y = 2.0
      A%TAG = 7
      PTS(1)%X = A%X
      PTS(1)%Y = A%Y + 1
      PTS(1)%TAG = 1
      PTS(2)%X = A%X*2
      PTS(2)%Y = A%Y + 2
      PTS(2)%TAG = 2
      PTS(3)%X = A%X*3
      PTS(3)%Y = A%Y + 3
      PTS(3)%TAG = 3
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
      END PROGRAM VAXREC

      REAL FUNCTION DIST(X1, Y1, X2, Y2)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ,-yd
      REAL X1, Y1, X2, Y2
      DIST = SQRT((X1 - X2)**2 + (Y1 - Y2)**2)
      RETURN 
      END



      SUBROUTINE MOVE(X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ,-yd
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: X
      REAL, INTENT(INOUT) :: Y
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      TYPE STEP
         SEQUENCE
         REAL DX
         REAL DY
      END TYPE STEP
      TYPE(STEP) D
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      D%DX = 0.25
      D%DY = -1.0
      X = X + D%DX
      Y = Y + D%DY
      RETURN 
      END SUBROUTINE MOVE
