      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J, K
      REAL, DIMENSION(40,40) :: A, B, C
!-----------------------------------------------
      DO J = 1, 40
         DO I = 1, 40
            A(I,J) = REAL(I)
            B(I,J) = REAL(J)
            C(I,J) = 1.0
         END DO
      END DO
      C = C + MATMUL(A,B)
      WRITE (6, *) C(1,1)
      DO K = 2, 37, 2
         DO J = 1, 40
            C(3:38,J) = C(3:38,J) - A(K,3:38)*B(J,K) - A(K+1,3:38)*B(J,K+1)
         END DO
      END DO
      WRITE (6, *) C(1,1)
      DO K = 1, 33, 4
         DO J = 1, 40
            C(:,J) = C(:,J) + A(:,K)*B(K,J) + A(:,K+1)*B(K+1,J) + A(:,K+3)*B(K+&
               3,J) + A(:,K+4)*B(K+4,J)
         END DO
      END DO
      WRITE (6, *) C(1,1)
      STOP 
      END PROGRAM T
