      PROGRAM KINDPD
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
      IMPLICIT DOUBLE PRECISION ( D )
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!.../BIG/
      COMMON /BIG/ A(4200), B(4200)
      REAL A, B
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER I
      DOUBLE PRECISION DSUM
!-----------------------------------------------
      DSUM = 0.0D0
      DO I = 1, 4200
         A(I) = I
         B(I) = 2*I
         DSUM = DSUM + A(I)/3.0D0
      END DO
      WRITE (6, *) A(4200) + B(1), DSUM
      STOP 
      END
