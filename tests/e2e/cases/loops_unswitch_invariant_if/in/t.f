      PROGRAM T
      REAL A(10)
      LOGICAL FLAG
      INTEGER I, N, K
      N = 10
      FLAG = N .GT. 5
      DO 10 I = 1, N
        IF (FLAG) THEN
          A(I) = 0.0
        ELSE
          A(I) = 1.0
        END IF
   10 CONTINUE
      DO 20 I = 1, N
        IF (I .GT. 5) THEN
          A(I) = A(I) + 1.0
        END IF
   20 CONTINUE
      K = 1
      DO 30 I = 1, N
        IF (K .GT. 5) THEN
          A(I) = A(I) + 2.0
        END IF
        K = K + 1
   30 CONTINUE
      DO 40 I = 1, N
        IF (FLAG) THEN
          CALL SHOW(A(I))
        END IF
   40 CONTINUE
      PRINT *, A
      END
      SUBROUTINE SHOW(X)
      REAL X
      PRINT *, X
      END
