      PROGRAM T
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xR
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, J2, J3, J4, J5, J6, J7, J8, J9, I, N
      REAL :: S
      REAL, DIMENSION(60) :: A, B, C
      INTEGER J1S, J2S, J3S, J4S, J5S, J6S, J7S
      INTEGER, ALLOCATABLE :: J1V(:), J2V(:), J3V(:), J4V(:), J5V(:), J6V(:), &
         J7V(:)
      LOGICAL, ALLOCATABLE :: L1V(:), L2V(:), L3V(:), L4V(:), L5V(:), L6V(:)
!-----------------------------------------------
      A = MOD((/(J1,J1=1,60)/),7) - 3.0
      B = (/(J2,J2=1,60)/)*0.5
      C = 0.0
      S = 0.0
      N = 0
!ZD$ SPARSE
      ALLOCATE (L1V(60), L2V(60), J1V(60), J2V(60), J3V(60))
      L1V = .FALSE.
      L2V = A > 0.0
      J1S = COUNT(L2V)
      J1V(1:J1S) = PACK((/(J3,J3=1,60)/), MASK=L2V)
      C(J1V(1:J1S)) = A(J1V(1:J1S)) + B(J1V(1:J1S))
      L1V(J1V(1:J1S)) = C(J1V(1:J1S)) > 10.0
      J2S = COUNT(L1V)
      J2V(1:J2S) = PACK((/(J4,J4=1,60)/), MASK=L1V)
      B(J2V(1:J2S)) = B(J2V(1:J2S))*2.0
      J3S = COUNT(L2V)
      J3V(1:J3S) = PACK((/(J5,J5=1,60)/), MASK=L2V)
      S = S + SUM(B(J3V(1:J3S)))
      DEALLOCATE (L1V, L2V, J1V, J2V, J3V)
      WRITE (6, *) B, C, S
!ZD$ SPARSE
      ALLOCATE (L3V(60), L4V(60), L5V(60), J4V(60), L6V(60), J5V(60), J6V(60), &
         J7V(60))
      L5V = .FALSE.
      L3V = .FALSE.
      L4V = A > 1.0
      J4S = COUNT(L4V)
      J4V(1:J4S) = PACK((/(J6,J6=1,60)/), MASK=L4V)
      L3V(J4V(1:J4S)) = .TRUE.
      N = N + COUNT(L3V)
      L6V = L3V
      J5S = COUNT(L6V)
      J5V(1:J5S) = PACK((/(J7,J7=1,60)/), MASK=L6V)
      C(J5V(1:J5S)) = C(J5V(1:J5S)) - 1.0
      J6S = COUNT(.NOT.L6V)
      J6V(1:J6S) = PACK((/(J8,J8=1,60)/), MASK=.NOT.L6V)
      C(J6V(1:J6S)) = 5.0
      L5V(J6V(1:J6S)) = B(J6V(1:J6S)) > 20.0
      J7S = COUNT(L5V)
      J7V(1:J7S) = PACK((/(J9,J9=1,60)/), MASK=L5V)
      C(J7V(1:J7S)) = -1.0
      DEALLOCATE (L3V, L4V, L5V, J4V, L6V, J5V, J6V, J7V)
      WRITE (6, *) C, N
!ZD$ SPARSE
      DO I = 1, 60
         IF (A(I) > 0.0) THEN
            S = S + B(I)
            C(I) = I
         ENDIF
      END DO
      WRITE (6, *) C, S
      STOP 
      END PROGRAM T
