      SUBROUTINE S(A, B, C, V)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(50,50)
      REAL, INTENT(INOUT) :: B(50,50)
      REAL, INTENT(INOUT) :: C(50,50)
      REAL, INTENT(IN) :: V(50)
!-----------------------------------------------
      A = B + C
      WHERE (A > 0.0) 
         B = A
      END WHERE
      C = SPREAD(V,DIM = 2,NCOPIES = 50)
      RETURN 
      END SUBROUTINE S
