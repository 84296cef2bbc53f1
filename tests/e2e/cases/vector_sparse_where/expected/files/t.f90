      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE step_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, DIMENSION(60) :: A, B, C
!-----------------------------------------------
      DO I = 1, 60
         A(I) = MOD(I,7) - 3.0
         B(I) = I*0.5
         C(I) = 0.0
      END DO
!ZD$ SPARSE
      DO I = 1, 60
         IF (A(I) > 0.0) THEN
            C(I) = A(I) + B(I)
            B(I) = B(I)*2.0
         ENDIF
      END DO
      WRITE (6, *) C
      WRITE (6, *) B
!ZD$ SPARSE
      DO I = 1, 60
         IF (B(I) >= 20.0) THEN
            A(I) = B(I) + C(5)
            B(I) = 0.0
         ELSE
            A(I) = -B(I)
         ENDIF
      END DO
      WRITE (6, *) A, B
      CALL STEP(A, C, 2, 59, 0.5)
      WRITE (6, *) A
      STOP 
      END PROGRAM T


      SUBROUTINE STEP(A, C, M, N, X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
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
      INTEGER :: I
!-----------------------------------------------
!ZD$ SPARSE
      DO I = M, N
         IF (A(I-1) < X) C(I+1) = A(2*I)*X
      END DO
      IF (N > 0) THEN
!ZD$ SPARSE
         A(:N) = C(:N) + 1.0
      ENDIF
      RETURN 
      END SUBROUTINE STEP
