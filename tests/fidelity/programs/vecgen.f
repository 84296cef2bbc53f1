      PROGRAM VECGEN
C     Loops that come out as array assignments: whole arrays, shifted
C     sections, unknown counts (empty and not), strides, two dimensions
C     and the index read after the loop.
      INTEGER I, J, M, N, K
      REAL X(50), Y(50), Z(50), W(60)
      REAL P(8, 6), Q(8, 6)
      INTEGER IV(20)
      DO 5 I = 1, 50
         Y(I) = REAL(I) * 0.5
         Z(I) = REAL(51 - I)
         W(I) = 0.0
    5 CONTINUE
      DO 6 I = 51, 60
         W(I) = -1.0
    6 CONTINUE
      DO 10 I = 1, 50
         X(I) = Y(I) * Z(I)
   10 CONTINUE
      CALL SHOW('WHOLE', X, 50)
      DO 20 I = 3, 48
         X(I) = Y(I-2) - Y(I+2)
   20 CONTINUE
      CALL SHOW('SHIFT', X, 50)
      M = 4
      N = 10
      DO 30 I = M, N
         W(I) = Z(I) + Y(I)
   30 CONTINUE
      CALL SHOW('COUNT7', W, 60)
      M = 9
      N = 3
      DO 40 I = M, N
         W(I) = 99.0
   40 CONTINUE
      CALL SHOW('COUNT0', W, 60)
      DO 50 I = 1, 50, 3
         X(I) = Z(I) - 1.0
   50 CONTINUE
      CALL SHOW('STRIDE', X, 50)
      DO 60 I = 1, 20
         X(I) = Y(I) + 2.0
   60 CONTINUE
      WRITE (6, '(A, I4)') ' AFTER', I
      K = 0
      DO 70 I = 1, 10
         X(I + 20) = X(I) * 3.0
   70 CONTINUE
      CALL SHOW('APART', X, 50)
      DO 80 I = 2, 30
         X(I) = X(I - 1) + 1.0
   80 CONTINUE
      CALL SHOW('CARRY', X, 50)
      DO 90 I = 1, 29
         X(I) = X(I + 1) * 0.5
   90 CONTINUE
      CALL SHOW('AHEAD', X, 50)
      DO 100 J = 1, 6
         DO 100 I = 1, 8
            P(I, J) = REAL(I + 10 * J)
            Q(I, J) = 0.0
  100 CONTINUE
      DO 110 J = 1, 6
         DO 110 I = 1, 8
            Q(I, J) = P(I, J) * 2.0 + 1.0
  110 CONTINUE
      DO 120 J = 1, 6
         WRITE (6, '(8F7.1)') (Q(I, J), I = 1, 8)
  120 CONTINUE
      DO 130 I = 1, 20
         IV(I) = I * I
  130 CONTINUE
      WRITE (6, '(10I5)') IV
      DO 140 I = 1, 20
         IV(I) = IV(21 - I)
  140 CONTINUE
      WRITE (6, '(10I5)') IV
      END
      SUBROUTINE SHOW(T, A, N)
      CHARACTER*(*) T
      INTEGER N, I
      REAL A(N)
      WRITE (6, '(A)') T
      WRITE (6, '(10F8.2)') (A(I), I = 1, N)
      END
