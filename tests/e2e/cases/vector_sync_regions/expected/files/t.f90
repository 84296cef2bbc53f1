      SUBROUTINE CARRY(A, B)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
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


      SUBROUTINE AROUND(A, B, C, D)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL, INTENT(INOUT) :: A(100)
      REAL, INTENT(IN) :: B(100)
      REAL, INTENT(INOUT) :: C(100)
      REAL, INTENT(INOUT) :: D(100)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
      REAL, ALLOCATABLE :: R1V(:)
!-----------------------------------------------
      ALLOCATE (R1V(99))
      C(2:100) = B(2:100)*2.0 + 1.0
      R1V = B(2:100)*D(2:100)
      DO I = 1, 99
         A(1+I) = A(I) + R1V(I)
      END DO
      D(2:100) = C(2:100) - 3.0
      DEALLOCATE (R1V)
      RETURN 
      END SUBROUTINE AROUND


      SUBROUTINE TWO(B, C, D, E, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(INOUT) :: B(N)
      REAL, INTENT(INOUT) :: C(N)
      REAL, INTENT(INOUT) :: D(N)
      REAL, INTENT(IN) :: E(N)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: I
!-----------------------------------------------
      DO I = 3, N
         B(I) = B(I-1) + C(I-2)
         C(I) = C(I-1)*0.5 + B(I)
         D(I) = D(I-2) + E(I)
      END DO
      RETURN 
      END SUBROUTINE TWO
