      PROGRAM T
      REAL A(60), B(60), C(60)
      INTEGER I
      DO 5 I = 1, 60
        A(I) = MOD(I,7) - 3.0
        B(I) = I*0.5
        C(I) = 0.0
    5 CONTINUE
CZD$ SPARSE
      DO 10 I = 1, 60
        IF (A(I) .GT. 0.0) THEN
          C(I) = A(I) + B(I)
          B(I) = B(I) * 2.0
        END IF
   10 CONTINUE
      PRINT *, C
      PRINT *, B
CZD$ SPARSE
      DO 20 I = 1, 60
        IF (B(I) .GE. 20.0) THEN
          A(I) = B(I) + C(5)
          B(I) = 0.0
        ELSE
          A(I) = -B(I)
        END IF
   20 CONTINUE
      PRINT *, A, B
      CALL STEP(A, C, 2, 59, 0.5)
      PRINT *, A
      END
      SUBROUTINE STEP(A, C, M, N, X)
      REAL A(*), C(*), X
      INTEGER M, N
CZD$ SPARSE
      DO 10 I = M, N
        IF (A(I-1) .LT. X) C(I+1) = A(2*I) * X
   10 CONTINUE
CZD$ SPARSE
      DO 20 I = 1, N
        A(I) = C(I) + 1.0
   20 CONTINUE
      END
