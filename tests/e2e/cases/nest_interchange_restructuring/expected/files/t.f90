      SUBROUTINE IC(A, B, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N,M)
      REAL, INTENT(IN) :: B(N,M)
!-----------------------------------------------
!     Extents known only at run time: the nest collapses (note 593) unde
!     the outer loop's zero-trip test.
      IF (N > 0) THEN
         A = B*2.0
      ENDIF
      RETURN 
      END SUBROUTINE IC


      SUBROUTINE ID(A, B, C)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(100,50)
      REAL, INTENT(IN) :: B(100,50)
      REAL, INTENT(IN) :: C(50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
!-----------------------------------------------
!     A tight nest: the chosen outer loop moves inside (note 589).
      DO J = 1, 50
         A(:,J) = B(:,J)*C(J)
      END DO
      RETURN 
      END SUBROUTINE ID


      SUBROUTINE IE(A, B, C, N)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eC,-xR,-p9,-pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL(DOUBLE), INTENT(IN) :: A(N,N)
      REAL(DOUBLE), INTENT(IN) :: B(N,N)
      REAL(DOUBLE), INTENT(INOUT) :: C(N,N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J, K
      REAL(DOUBLE) :: S
      DOUBLE PRECISION, ALLOCATABLE :: S1U(:)
!-----------------------------------------------
!     The sum of the chosen loop is a temporary freed after the nest,
!     not at the end of an inner loop that stays sequential.
      IF (N > 0) THEN
         ALLOCATE (S1U(N))
         DO J = 1, N
            S1U = 0.0D0
            DO K = 1, N
               S1U = S1U + A(:,K)*B(K,J)
            END DO
            C(:,J) = S1U
         END DO
      ENDIF
      IF (ALLOCATED(S1U)) DEALLOCATE (S1U)
      RETURN 
      END SUBROUTINE IE
