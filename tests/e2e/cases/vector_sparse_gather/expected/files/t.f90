      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE step_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, J2, J3, J4, J5, I
      REAL, DIMENSION(60) :: A, B, C
      INTEGER J1S, J2S, J3S
      INTEGER, ALLOCATABLE :: J1V(:), J2V(:), J3V(:)
      LOGICAL, ALLOCATABLE :: L1V(:)
!-----------------------------------------------
      A = MOD((/(J1,J1=1,60)/),7) - 3.0
      B = (/(J2,J2=1,60)/)*0.5
      C = 0.0
!ZD$ SPARSE
      ALLOCATE (J1V(60))
      J1S = COUNT(A > 0.0)
      J1V(1:J1S) = PACK((/(J3,J3=1,60)/), MASK=A > 0.0)
      C(J1V(1:J1S)) = A(J1V(1:J1S)) + B(J1V(1:J1S))
      B(J1V(1:J1S)) = B(J1V(1:J1S))*2.0
      DEALLOCATE (J1V)
      WRITE (6, *) C
      WRITE (6, *) B
!ZD$ SPARSE
      ALLOCATE (L1V(60), J2V(60), J3V(60))
      L1V = B >= 20.0
      J2S = COUNT(L1V)
      J2V(1:J2S) = PACK((/(J4,J4=1,60)/), MASK=L1V)
      A(J2V(1:J2S)) = B(J2V(1:J2S)) + C(5)
      B(J2V(1:J2S)) = 0.0
      J3S = COUNT(.NOT.L1V)
      J3V(1:J3S) = PACK((/(J5,J5=1,60)/), MASK=.NOT.L1V)
      A(J3V(1:J3S)) = -B(J3V(1:J3S))
      DEALLOCATE (L1V, J2V, J3V)
      WRITE (6, *) A, B
      CALL STEP(A, C, 2, 59, 0.5)
      WRITE (6, *) A
      STOP 
      END PROGRAM T


      SUBROUTINE STEP(A, C, M, N, X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: M
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: X
      REAL, INTENT(INOUT) :: A(*)
      REAL, INTENT(INOUT) :: C(*)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, I
      INTEGER J4S
      INTEGER, ALLOCATABLE :: J1V(:)
!-----------------------------------------------
      IF (N - M + 1 > 0) THEN
!ZD$ SPARSE
         ALLOCATE (J1V(N-M+1))
         J4S = COUNT(A(M-1:N-1) < X)
         J1V(1:J4S) = PACK((/(J1,J1=1,N - M + 1)/), MASK=A(M-1:N-1) < X)
         C(M+J1V(1:J4S)) = A(2*(M+J1V(1:J4S))-2)*X
      ENDIF
      IF (ALLOCATED(J1V)) DEALLOCATE (J1V)
      IF (N > 0) THEN
!ZD$ SPARSE
         A(:N) = C(:N) + 1.0
      ENDIF
      RETURN 
      END SUBROUTINE STEP
