!     A loop split under -xR: the comment lines of its first statement
!     stay with it.
      SUBROUTINE X(WORK, AB, N, M, J2T, J1, KA1)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      INTEGER, INTENT(IN) :: J2T
      INTEGER, INTENT(IN) :: J1
      INTEGER, INTENT(IN) :: KA1
      REAL(DOUBLE), INTENT(INOUT) :: WORK(*)
      REAL(DOUBLE), INTENT(INOUT) :: AB(2,*)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J
      DOUBLE PRECISION, ALLOCATABLE :: D1V(:)
!-----------------------------------------------
      IF ((J1 - J2T + KA1)/KA1 > 0) THEN
         ALLOCATE (D1V((J1-J2T+KA1)/KA1))
!
!        create nonzero element outside the band
!
         DO J = 1, (J1 - J2T + KA1)/KA1
            WORK(J2T-M+(J-1)*KA1) = WORK(J2T-M+(J-1)*KA1)*AB(1,J2T+1+(J-1)*KA1)
            D1V(J) = WORK(N+J2T-M+(J-1)*KA1)
         END DO
         AB(1,J2T+1:J1+1:KA1) = D1V*AB(1,J2T+1:J1+1:KA1)
      ENDIF
      IF (ALLOCATED(D1V)) DEALLOCATE (D1V)
      RETURN 
      END SUBROUTINE X
