!     -O3 -xR -eC: the unrolled inner product's sum, held in a temporary,
!     is folded into the statements that read it, never into the one that
!     sets it.
      PROGRAM IP
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR,-eC
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: N, I
      REAL(DOUBLE) :: S1
      REAL(DOUBLE) :: S
      REAL(DOUBLE), DIMENSION(4,4) :: A, B, C
      DOUBLE PRECISION, ALLOCATABLE :: S1U(:)
!-----------------------------------------------
      A(1,1) = 3
      B(1,1) = 2
      A(2,1) = 4
      B(2,1) = 5
      A(3,1) = 5
      B(3,1) = 8
      A(4,1) = 6
      B(4,1) = 11
      A(1,2) = 5
      B(1,2) = 1
      A(2,2) = 6
      B(2,2) = 4
      A(3,2) = 7
      B(3,2) = 7
      A(4,2) = 8
      B(4,2) = 10
      A(1,3) = 7
      B(1,3) = 0
      A(2,3) = 8
      B(2,3) = 3
      A(3,3) = 9
      B(3,3) = 6
      A(4,3) = 10
      B(4,3) = 9
      A(1,4) = 9
      B(1,4) = -1
      A(2,4) = 10
      B(2,4) = 2
      A(3,4) = 11
      B(3,4) = 5
      A(4,4) = 12
      B(4,4) = 8
      ALLOCATE (S1U(4))
      S1 = 0.0D0
      S1U = (S1 + A(:,1)*B(1,1)) + A(:,2)*B(2,1)
      S1U = (S1U + A(:,3)*B(3,1)) + A(:,4)*B(4,1)
      C(:,1) = S1U
      S1U = (0.0D0 + A(:,1)*B(1,2)) + A(:,2)*B(2,2)
      S1U = (S1U + A(:,3)*B(3,2)) + A(:,4)*B(4,2)
      C(:,2) = S1U
      S1U = (0.0D0 + A(:,1)*B(1,3)) + A(:,2)*B(2,3)
      S1U = (S1U + A(:,3)*B(3,3)) + A(:,4)*B(4,3)
      C(:,3) = S1U
      S1U = (0.0D0 + A(:,1)*B(1,4)) + A(:,2)*B(2,4)
      S1U = (S1U + A(:,3)*B(3,4)) + A(:,4)*B(4,4)
      C(:,4) = S1U
      DEALLOCATE (S1U)
      WRITE (6, *) C
      STOP 
      END PROGRAM IP
