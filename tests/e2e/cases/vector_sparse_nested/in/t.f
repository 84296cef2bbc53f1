      PROGRAM T
      REAL A(60), B(60), C(60), S
      INTEGER I, N
      DO 5 I = 1, 60
        A(I) = MOD(I,7) - 3.0
        B(I) = I*0.5
        C(I) = 0.0
    5 CONTINUE
      S = 0.0
      N = 0
CZD$ SPARSE
      DO 10 I = 1, 60
        IF (A(I) .GT. 0.0) THEN
          C(I) = A(I) + B(I)
          IF (C(I) .GT. 10.0) THEN
            B(I) = B(I) * 2.0
          END IF
          S = S + B(I)
        END IF
   10 CONTINUE
      PRINT *, B, C, S
CZD$ SPARSE
      DO 20 I = 1, 60
        IF (A(I) .GT. 1.0) THEN
          N = N + 1
          C(I) = C(I) - 1.0
        ELSE
          C(I) = 5.0
          IF (B(I) .GT. 20.0) C(I) = -1.0
        END IF
   20 CONTINUE
      PRINT *, C, N
CZD$ SPARSE
      DO 30 I = 1, 60
        IF (A(I) .GT. 0.0) THEN
          S = S + B(I)
          C(I) = I
        END IF
   30 CONTINUE
      PRINT *, C, S
      END
