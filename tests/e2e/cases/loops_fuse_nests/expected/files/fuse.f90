!     Fused: the second nest writes another array.
      SUBROUTINE FUSE1(A, B, C, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N,M)
      REAL, INTENT(INOUT) :: B(N,M)
      REAL, INTENT(IN) :: C(N,M)
!-----------------------------------------------
      IF (M > 0) THEN
         A = C + 1.0
         B = 2.0*C
      ENDIF
      RETURN 
      END SUBROUTINE FUSE1


!     Not fused: a statement between the nests.
      SUBROUTINE FUSE2(A, B, C, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N,M)
      REAL, INTENT(INOUT) :: B(N,M)
      REAL, INTENT(IN) :: C(N,M)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL :: T
!-----------------------------------------------
      IF (M > 0) THEN
         A = C + 1.0
      ENDIF
      T = A(1,1)
      IF (M > 0) THEN
         B = T*C
      ENDIF
      RETURN 
      END SUBROUTINE FUSE2


!     Not fused: the second nest reads A a row ahead.
      SUBROUTINE FUSE3(A, B, C, N, M)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -pO
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(IN) :: M
      REAL, INTENT(INOUT) :: A(N+1,M)
      REAL, INTENT(INOUT) :: B(N,M)
      REAL, INTENT(IN) :: C(N,M)
!-----------------------------------------------
      IF (M > 0) THEN
         A(:N,:) = C + 1.0
      ENDIF
      IF (M > 0) THEN
         B = A(2:N+1,:)
      ENDIF
      RETURN 
      END SUBROUTINE FUSE3
