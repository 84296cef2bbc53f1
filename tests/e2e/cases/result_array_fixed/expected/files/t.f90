!     FUNCTIONS OF FIXED-FORM INPUT WHOSE RESULT IS AN ARRAY: WITH
!     REGENERATED DECLARATIONS THE HEADING HAS NO TYPE AND THE RESULT IS
!     DECLARED AMONG THE LOCALS WITH ITS BOUNDS.
      FUNCTION TWICE (A, N) RESULT(R)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: R(N)
!-----------------------------------------------
      DO I = 1, N
         R(I) = 2.0*A(I)
      END DO
      RETURN 
      END FUNCTION TWICE



      FUNCTION SQUARES () RESULT(V)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   P a r a m e t e r s
!-----------------------------------------------
      INTEGER, PARAMETER :: M = 3
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: V(M)
!-----------------------------------------------
      V(1) = 1
      V(2) = 4
      V(3) = 9
      RETURN 
      END FUNCTION SQUARES



      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1
      INTEGER, DIMENSION(3) :: K
      REAL, DIMENSION(3) :: X, Y
!-----------------------------------------------
      INTERFACE
      FUNCTION TWICE (A, N) RESULT(R)
      INTEGER :: N
      REAL :: A(N), R(N)
      END FUNCTION TWICE
      FUNCTION SQUARES () RESULT(V)
      INTEGER :: V(3)
      END FUNCTION SQUARES
      END INTERFACE 
      X(1) = 1.0
      X(2) = 2.0
      X(3) = 3.0
      Y = TWICE(X,3) - X
      WRITE (6, *) Y
      K = SQUARES()
      WRITE (6, *) K
      STOP 
      END PROGRAM T
