      PROGRAM P
      INCLUDE 'defs.inc90'
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -ym
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      INCLUDE 'show.inf'
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, DIMENSION(N) :: A
!-----------------------------------------------
      DO I = 1, N
         A(I) = I*SCALE
      END DO
      CALL SHOW(A)
      STOP 
      END PROGRAM P



      SUBROUTINE SHOW(A)
      INCLUDE 'defs.inc90'
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -ym
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(N)
!-----------------------------------------------
      WRITE (6, *) A(N)/SCALE
      RETURN 
      END SUBROUTINE SHOW
