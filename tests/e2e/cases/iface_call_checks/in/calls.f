C     Calls checked against procedures translated earlier in the run.
      SUBROUTINE SETV(X, N)
      REAL, INTENT(OUT) :: X
      INTEGER, INTENT(IN) :: N
      X = N
      END
      SUBROUTINE ADD1(V)
      REAL V(3)
      V(1) = V(1) + 1.0
      END
      SUBROUTINE NAMEIT(S)
      CHARACTER*(*), INTENT(OUT) :: S
      S = 'AB'
      END
      INTEGER FUNCTION NEXTK(K)
      INTEGER, INTENT(INOUT) :: K
      K = K + 1
      NEXTK = K
      END
      PROGRAM MAIN
      REAL A(3), B
      CHARACTER*4 C
      INTEGER J
      PARAMETER (PI = 3.14)
C     Wrong number of arguments: one warning, nothing else.
      CALL SETV(B)
C     A constant, a named constant and an expression where the dummy
C     is defined.
      CALL SETV(1.0, 2)
      CALL SETV(PI, 2)
      CALL SETV(B+1.0, 2)
C     A variable, an array element and a substring pass.
      CALL SETV(A(2), 2)
      CALL SETV(B, 2)
      CALL NAMEIT(C(1:2))
C     A REAL where the dummy is INTEGER.
      CALL SETV(B, 2.5)
C     A scalar for an array dummy: reported once per procedure.
      CALL ADD1(B)
      CALL ADD1(B)
C     Function references in an assignment and an IF condition.
      J = NEXTK(3)
      IF (NEXTK(J, 1) .GT. 0) J = 0
C     An alternate-return label where the dummy is ordinary.
      CALL SETV(B, *10)
C     A procedure defined later in the run is not checked.
      CALL LATER(1, 2, 3)
   10 PRINT *, A, B, C, J
      END
      SUBROUTINE LATER(I)
      PRINT *, I
      END
