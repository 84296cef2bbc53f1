!     Functions whose array result takes its bounds from COMMON: each
!     interface file declares the block, so that it compiles alone.
      FUNCTION SCALED (X) RESULT(R)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE DIMS_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: R(N)
!-----------------------------------------------
      DO I = 1, N
         R(I) = X*I + WS
      END DO
      RETURN 
      END FUNCTION SCALED



      FUNCTION PAIRS (K)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
      USE SIZES_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: K
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: PAIRS(2,L), I
!-----------------------------------------------
      DO I = 1, L
         PAIRS(1,I) = I + K
         PAIRS(2,I) = I*K
      END DO
      RETURN 
      END FUNCTION PAIRS
