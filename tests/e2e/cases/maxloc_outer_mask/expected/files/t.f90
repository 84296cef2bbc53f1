!     A search for the largest element with its place under an enclosing
!     condition: MAXLOC over the condition's mask, under IF (ANY(mask)).
      SUBROUTINE SRCH(A, B, N, XMAX, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(INOUT) :: K
      REAL, INTENT(INOUT) :: XMAX
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(IN) :: B(N)
      INTEGER J1S(1), J2S
!-----------------------------------------------
      IF (N > 0) THEN
         IF (ANY(B>0.0)) THEN
            J1S = MAXLOC(A, MASK=B>0.0)
            J2S = J1S(1)
            IF (A(J2S) > XMAX) THEN
               XMAX = A(J2S)
               K = J2S
            ENDIF
         ENDIF
      ENDIF
      RETURN 
      END SUBROUTINE SRCH
