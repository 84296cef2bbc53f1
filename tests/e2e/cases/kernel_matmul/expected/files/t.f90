      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE mv_I
      USE betwn_I
      USE othsec_I
      USE ownmm_I
      USE adjz_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
      REAL, DIMENSION(50,50) :: A, B, C
!-----------------------------------------------
      DO J = 1, 50
         DO I = 1, 50
            A(I,J) = REAL(I)
            B(I,J) = REAL(J)
            C(I,J) = 1.0
         END DO
      END DO
      C = C + MATMUL(TRANSPOSE(A),B)
      WRITE (6, *) C(1,1)
      CALL MV(A)
      CALL BETWN(A, B)
      CALL OTHSEC(A, B)
      CALL OWNMM(A, B)
      CALL ADJZ(A, B)
      STOP 
      END PROGRAM T



      SUBROUTINE MV(A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(50) :: X, Y
!-----------------------------------------------
      X = 1.0
      Y = 0.0
      Y = Y + MATMUL(X,A)
      WRITE (6, *) Y(1)
      RETURN 
      END SUBROUTINE MV



      SUBROUTINE BETWN(A, B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: B(50,50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(50,50) :: C
!-----------------------------------------------
      C = 0.0
      WRITE (6, *) C(1,1)
      C = C + MATMUL(TRANSPOSE(A),B)
      WRITE (6, *) C(1,1)
      RETURN 
      END SUBROUTINE BETWN



      SUBROUTINE OTHSEC(A, B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: B(50,50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(50,50) :: C
!-----------------------------------------------
      C(:25,:) = 0.0
      C = C + MATMUL(TRANSPOSE(A),B)
      WRITE (6, *) C(1,1)
      RETURN 
      END SUBROUTINE OTHSEC



      SUBROUTINE OWNMM(A, B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: B(50,50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, J
      REAL :: MATMUL
      REAL, DIMENSION(50,50) :: C
!-----------------------------------------------
      MATMUL = 0.0
      DO J = 1, 50
         DO I = 1, 50
            C(I,J) = C(I,J) + SUM(A(:,I)*B(:,J))
         END DO
      END DO
      WRITE (6, *) C(1,1), MATMUL
      RETURN 
      END SUBROUTINE OWNMM



      SUBROUTINE ADJZ(A, B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: A(50,50)
      REAL, INTENT(IN) :: B(50,50)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL, DIMENSION(50,50) :: C
!-----------------------------------------------
      C = -MATMUL(A,TRANSPOSE(B))
      WRITE (6, *) C(1,1)
      RETURN 
      END SUBROUTINE ADJZ
