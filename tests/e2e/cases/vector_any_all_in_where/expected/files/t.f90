      SUBROUTINE AN(A, B, C, N, G, H, P)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      LOGICAL, INTENT(INOUT) :: G
      LOGICAL, INTENT(INOUT) :: H
      LOGICAL, INTENT(INOUT) :: P
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(INOUT) :: C(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      LOGICAL, ALLOCATABLE :: L1V(:), L2V(:), L3V(:)
!-----------------------------------------------
!     ANY and ALL inside WHERE blocks: the condition goes into a tempora
!     set under the mask and to .FALSE. or .TRUE. elsewhere.
      IF (N > 0) THEN
         ALLOCATE (L1V(N), L2V(N), L3V(N))
         WHERE (B > 0.0) 
            L1V = A > 1.0
         ELSEWHERE
            L1V = .FALSE.
         END WHERE
         G = G .OR. ANY(L1V)
         L2V = B > 0.0
         WHERE (L2V) 
            C = A*2.0
         END WHERE
         WHERE (.NOT.L2V) 
            L3V = A < 5.0
         ELSEWHERE
            L3V = .TRUE.
         END WHERE
         H = H .AND. ALL(L3V)
         WHERE (.NOT.L2V) 
            C = A
         END WHERE
      ENDIF
      IF (ALLOCATED(L1V)) DEALLOCATE (L1V, L2V, L3V)
      DO I = 1, N
         IF (B(I) > 0.0) THEN
            IF (A(I) > 0.0) P = P .OR. A(I)>3.0
         ENDIF
      END DO
      RETURN 
      END SUBROUTINE AN
