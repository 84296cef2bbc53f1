      PROGRAM XIPAD
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-xi
!-----------------------------------------------
!   I m p l i c i t   T y p e s
!-----------------------------------------------
      IMPLICIT REAL ( A-H )
      IMPLICIT INTEGER ( I-N )
      IMPLICIT REAL ( O-Z )
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
      INCLUDE 'big_c.inc'
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER I
!-----------------------------------------------
      DO I = 1, 4200
         A(I) = I
         B(I) = 2*I
      END DO
      CALL SHOW(A)
      CALL TWICE(B)
      STOP 
      END
      SUBROUTINE SHOW(V)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-xi
!-----------------------------------------------
!   I m p l i c i t   T y p e s
!-----------------------------------------------
      IMPLICIT REAL ( A-H )
      IMPLICIT INTEGER ( I-N )
      IMPLICIT REAL ( O-Z )
!-----------------------------------------------
!   G l o b a l   P a r a m e t e r s
!-----------------------------------------------
      INCLUDE 'n_p.inc'
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL V(N)
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
      INCLUDE 'big_c.inc'
!-----------------------------------------------
      WRITE (6, *) V(N) + B(1)
      RETURN 
      END
      SUBROUTINE TWICE(V)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-xi
!-----------------------------------------------
!   I m p l i c i t   T y p e s
!-----------------------------------------------
      IMPLICIT REAL ( A-H )
      IMPLICIT INTEGER ( I-N )
      IMPLICIT REAL ( O-Z )
!-----------------------------------------------
!   G l o b a l   P a r a m e t e r s
!-----------------------------------------------
      INCLUDE 'n_p.inc'
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL V(N)
!-----------------------------------------------
!   C o m m o n   B l o c k s
!-----------------------------------------------
      INCLUDE 'big_c.inc'
!-----------------------------------------------
      WRITE (6, *) 2*V(N) + A(1)
      RETURN 
      END
