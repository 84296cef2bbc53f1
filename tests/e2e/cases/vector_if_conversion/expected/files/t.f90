      SUBROUTINE SIGNS(X, Y)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(IN) :: X(60)
      REAL, INTENT(INOUT) :: Y(60)
!-----------------------------------------------
      WHERE (X >= 1.0) 
         Y = X
      ELSEWHERE
         Y = -X
      END WHERE
      RETURN 
      END SUBROUTINE SIGNS


      SUBROUTINE LEAVE(A, B, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 1, N
         IF (A(I) < 0.0) EXIT 
         B(I) = A(I)
      END DO
      RETURN 
      END SUBROUTINE LEAVE


      SUBROUTINE BACK(A, B, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 1, N
         B(I) = 0.0
         DO WHILE(.TRUE.)
            B(I) = B(I) + A(I)
            IF (B(I) < 0.0) THEN
               A(I) = A(I) + 1.0
               CYCLE 
            ENDIF
            EXIT 
         END DO
      END DO
      RETURN 
      END SUBROUTINE BACK


      SUBROUTINE CARRY(A, B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(IN) :: B(100)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 2, 100
         A(I) = A(I-1) + B(I)
      END DO
      RETURN 
      END SUBROUTINE CARRY


      SUBROUTINE BRANCH(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
      REAL, INTENT(INOUT) :: C(N)
!-----------------------------------------------
      IF (N > 0) THEN
         WHERE (A < 0.0) 
            B = -A
         ELSEWHERE
            B = A
         END WHERE
         C = B + 1.0
      ENDIF
      RETURN 
      END SUBROUTINE BRANCH
