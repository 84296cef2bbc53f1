      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL :: S
      REAL, DIMENSION(60) :: A, B, C
!-----------------------------------------------
      DO I = 1, 60
         A(I) = MOD(I,7) - 3.0
         B(I) = I*0.5
         C(I) = 0.0
      END DO
      S = 0.0
!ZD$ SPARSE
      DO I = 1, 60
         IF (A(I) > 0.0) S = S + B(I)
      END DO
      WRITE (6, *) S
!ZD$ SPARSE
      DO I = 1, 60
         IF (A(I) > 0.0) THEN
            S = S + B(I)
            C(I) = B(I) + 1.0
         ENDIF
      END DO
      WRITE (6, *) C, S
      STOP 
      END PROGRAM T
