      PROGRAM PAD
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
!     Two arrays whose distance the padding breaks
!-----------------------------------------------
!   I m p l i c i t   T y p e s
!-----------------------------------------------
      IMPLICIT REAL ( A-H )
      IMPLICIT INTEGER ( I-N )
      IMPLICIT REAL ( O-Z )
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
!.../BIG/
      COMMON /BIG/ A(4200), BIG_1(6), B(4200)
      INTEGER BIG_1
      REAL A, B
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER I
      CHARACTER TAG*4
!-----------------------------------------------
      TAG = 'sum '
      DO I = 1, 4200
         A(I) = I
         B(I) = 2*I
      END DO
      WRITE (6, *) TAG, A(4200) + B(1)
      STOP 
      END
