      SUBROUTINE GATHER(A, B, N, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(INOUT) :: K
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(INOUT) :: B(*)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      INTEGER J1S
!-----------------------------------------------
!     The positive values packed onto the end of the list B(1:K).
      IF (N > 0) THEN
         J1S = K + 1
         K = K + COUNT(A>0.0)
         B(J1S:K) = PACK(A*2.0, MASK=A > 0.0)
      ENDIF
      RETURN 
      END SUBROUTINE GATHER


      SUBROUTINE SPREAD(A, B, C, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(IN) :: B(N)
      REAL, INTENT(INOUT) :: C(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K, I
      INTEGER J2S
!-----------------------------------------------
!     Values taken in order from B where the test holds, under ELSE.
      K = 0
      IF (N > 0) THEN
         WHERE (A < 2.0) 
            C = 0.0
         END WHERE
         J2S = K + 1
         K = K + COUNT(.NOT.A<2.0)
         C = UNPACK(B(J2S:K), MASK=.NOT.A<2.0, FIELD=C)
      ENDIF
      RETURN 
      END SUBROUTINE SPREAD


      SUBROUTINE KEPT(A, B, N, K)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      INTEGER, INTENT(INOUT) :: K
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(INOUT) :: B(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
!     The test reads the list being filled: the loop stays.
      DO I = 1, N
         IF (B(I) < 3.0) THEN
            K = K + 1
            B(K) = A(I)
         ENDIF
      END DO
      RETURN 
      END SUBROUTINE KEPT
