      SUBROUTINE SIGNS(X, Y)
      REAL X(60), Y(60)
      INTEGER I
      DO 10 I = 1, 60
         IF (X(I) .GE. 1.0) THEN
            Y(I) = X(I)
         ELSE
            Y(I) = -X(I)
         END IF
   10 CONTINUE
      END
      SUBROUTINE LEAVE(A, B, N)
      REAL A(N), B(N)
      INTEGER I, N
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0) GO TO 20
         B(I) = A(I)
   10 CONTINUE
   20 CONTINUE
      END
      SUBROUTINE BACK(A, B, N)
      REAL A(N), B(N)
      INTEGER I, N
      DO 10 I = 1, N
         B(I) = 0.0
    5    B(I) = B(I) + A(I)
         IF (B(I) .LT. 0.0) THEN
            A(I) = A(I) + 1.0
            GO TO 5
         END IF
   10 CONTINUE
      END
      SUBROUTINE CARRY(A, B)
      REAL A(100), B(100)
      INTEGER I
      DO 10 I = 2, 100
         A(I) = A(I-1) + B(I)
   10 CONTINUE
      END
      SUBROUTINE BRANCH(A, B, C, N)
      REAL A(N), B(N), C(N)
      INTEGER I, N
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0) GO TO 7
         B(I) = A(I)
         GO TO 8
    7    B(I) = -A(I)
    8    C(I) = B(I) + 1.0
   10 CONTINUE
      END
