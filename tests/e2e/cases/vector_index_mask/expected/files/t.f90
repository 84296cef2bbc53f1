      SUBROUTINE LE(A, B, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(IN) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      IF (N > 0) THEN
         IF (M - 1>=0 .AND. M-1<=N-1) THEN
            A(:M) = B(:M)
         ELSE IF (M - 1 >= 0) THEN
            A = B
         ENDIF
      ENDIF
      RETURN 
      END SUBROUTINE LE


      SUBROUTINE EQ(A, B, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(IN) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      IF (N > 0) THEN
         IF (M - 1>=0 .AND. M-1<=N-1) THEN
            A(M:M) = B(M:M)*3.0
         ENDIF
      ENDIF
      RETURN 
      END SUBROUTINE EQ


      SUBROUTINE NE(A, B, C, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(INOUT) :: C(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      IF (N > 0) THEN
         IF (M - 1>=0 .AND. M-1<=N-1) THEN
            A(:M-1) = B(:M-1)
            A(1+M:N) = B(1+M:N)
         ELSE
            A = B
         ENDIF
         IF (M - 1>=0 .AND. M-1<=N-1) THEN
            C(M:M) = 0.0
         ENDIF
      ENDIF
      RETURN 
      END SUBROUTINE NE


      SUBROUTINE REAL2(A, B, N, X)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: X
      REAL, INTENT(INOUT) :: A(N)
      REAL, INTENT(IN) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1
!-----------------------------------------------
      IF (N > 0) THEN
         WHERE ((/(J1,J1=1,N)/) == X) 
            A = B
         END WHERE
      ENDIF
      RETURN 
      END SUBROUTINE REAL2
