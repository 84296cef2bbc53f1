      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -pO
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE show_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I, N, K
      REAL, DIMENSION(10) :: A
      LOGICAL :: FLAG
!-----------------------------------------------
      N = 10
      FLAG = N > 5
      IF (FLAG) THEN
         IF (N > 0) THEN
            A(:N) = 0.0
         ENDIF
      ELSE
         IF (N > 0) THEN
            A(:N) = 1.0
         ENDIF
      ENDIF
      DO I = 1, N
         IF (I <= 5) CYCLE 
         A(I) = A(I) + 1.0
      END DO
      K = 1
      DO I = 1, N
         IF (K > 5) A(I) = A(I) + 2.0
         K = K + 1
      END DO
      DO I = 1, N
         IF (.NOT.FLAG) CYCLE 
         CALL SHOW(A(I))
      END DO
      WRITE (6, *) A
      STOP 
      END PROGRAM T


      SUBROUTINE SHOW(X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X
!-----------------------------------------------
      WRITE (6, *) X
      RETURN 
      END SUBROUTINE SHOW
