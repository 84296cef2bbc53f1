      PROGRAM VECODD
C     Loops near the edge of array syntax: user functions, intrinsics,
C     scalars set in the loop and read after it, equivalenced arrays,
C     character and logical arrays, dummy arrays and assumed sizes.
      INTEGER I, N, IS
      REAL A(30), B(30), C(30), E(40), S, F
      REAL D(30)
      LOGICAL L(30)
      CHARACTER*3 CH(10), CG(10)
      DOUBLE PRECISION DA(30), DB(30)
      INTEGER IA(30)
      EQUIVALENCE (B(1), E(5))
      EXTERNAL F
      DO 5 I = 1, 30
         A(I) = REAL(I)
         B(I) = REAL(2 * I)
         C(I) = 0.0
         DA(I) = DBLE(I) / 3.0D0
   5  CONTINUE
      DO 10 I = 1, 30
         C(I) = F(A(I)) + SQRT(B(I))
   10 CONTINUE
      CALL SHOW('FUNC', C, 30)
      DO 20 I = 1, 30
         S = A(I) * 2.0
         C(I) = S + 1.0
   20 CONTINUE
      WRITE (6, '(A, F8.2)') ' S', S
      CALL SHOW('SCAL', C, 30)
      DO 30 I = 1, 20
         E(I) = B(I) + 1.0
   30 CONTINUE
      CALL SHOW('EQV', B, 30)
      DO 40 I = 1, 30
         L(I) = A(I) .GT. 15.0
   40 CONTINUE
      WRITE (6, '(30L2)') L
      DO 50 I = 1, 10
         CH(I) = 'AB'
         CG(I) = CH(I)
   50 CONTINUE
      WRITE (6, '(10A4)') CG
      DO 60 I = 1, 30
         DB(I) = DA(I) * DA(I) + 1.0D0
   60 CONTINUE
      WRITE (6, '(5F14.8)') DB
      DO 70 I = 1, 30
         IA(I) = INT(A(I)) / 4 + MOD(I, 7)
   70 CONTINUE
      WRITE (6, '(15I4)') IA
      DO 80 I = 1, 30
         D(I) = MAX(A(I), 10.0) - ABS(B(I) - 30.0)
   80 CONTINUE
      CALL SHOW('MAX', D, 30)
      N = 12
      CALL TWICE(A, C, N)
      CALL SHOW('DUMMY', C, 30)
      CALL TWICE(A(3), A, N)
      CALL SHOW('OVERLP', A, 30)
      IS = 0
      DO 90 I = 1, 30
         IS = IS + IA(I)
   90 CONTINUE
      WRITE (6, '(I8)') IS
      END
      REAL FUNCTION F(X)
      REAL X
      F = X * X - 1.0
      END
      SUBROUTINE TWICE(X, Y, N)
      INTEGER N, I
      REAL X(*), Y(*)
      DO 10 I = 1, N
         Y(I) = X(I) * 2.0
   10 CONTINUE
      END
      SUBROUTINE SHOW(T, A, N)
      CHARACTER*(*) T
      INTEGER N, I
      REAL A(N)
      WRITE (6, '(A)') T
      WRITE (6, '(10F8.2)') (A(I), I = 1, N)
      END
