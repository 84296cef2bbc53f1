      PROGRAM INCL
!     The include file is fixed form: a comment line and a continuation
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
!     Sizes shared by the units
      INTEGER N
      PARAMETER (N = 5)
      REAL W(N), SCALE
      COMMON /DIMS/ W,                                                  &
     &              SCALE
      INTEGER I
      SCALE = 2.5
      DO I = 1, N
         W(I) = I*SCALE
      END DO
      WRITE (6, *) W(N), SCALE
      STOP 
      END
