      SUBROUTINE FIND(A, N, AMAX, IMAX, BMAX, JMAX)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(INOUT) :: IMAX
      INTEGER, INTENT(INOUT) :: JMAX
      REAL, INTENT(INOUT) :: AMAX
      REAL, INTENT(INOUT) :: BMAX
      REAL, INTENT(IN) :: A(*)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      INTEGER J1S(1), J2S
!-----------------------------------------------
      IF ((N + 1)/3 > 0) THEN
         J1S = MAXLOC(A(2:N:3))
         J2S = J1S(1)*3 - 1
         IF (A(J2S) > AMAX) THEN
            AMAX = A(J2S)
            IMAX = J2S
         ENDIF
      ENDIF
      DO I = 1, N
         IF (A(I) >= BMAX) THEN
            BMAX = A(I)
            JMAX = I
         ENDIF
      END DO
      RETURN 
      END SUBROUTINE FIND
