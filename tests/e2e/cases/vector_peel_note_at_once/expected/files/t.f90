!ZD$ NOLIST
      SUBROUTINE PEEL(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,xoff=8,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(IN) :: B(100)
      REAL, INTENT(INOUT) :: C(100)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
!     Without the source listing the notes are printed as they come: the
!     note of a peel waits until the loop is kept. Loop 10 is peeled, th
!     kept a loop by the read of A(I+1); loop 20 is peeled and kept.
      DO I = 1, N
         A(I) = A(1) + B(I)
         C(I) = A(I+1)*2.0
      END DO
      IF (N >= 1) A(1) = A(1) + B(1)
      IF (N - 1 > 0) THEN
         A(2:N) = A(1) + B(2:N)
      ENDIF
      RETURN 
      END SUBROUTINE PEEL
