      PROGRAM T
      REAL A(60), B(60), C(60), S
      INTEGER I
      DO 5 I = 1, 60
        A(I) = MOD(I,7) - 3.0
        B(I) = I*0.5
        C(I) = 0.0
    5 CONTINUE
      S = 0.0
CZD$ SPARSE
      DO 10 I = 1, 60
        IF (A(I) .GT. 0.0) THEN
          S = S + B(I)
        END IF
   10 CONTINUE
      PRINT *, S
CZD$ SPARSE
      DO 20 I = 1, 60
        IF (A(I) .GT. 0.0) THEN
          S = S + B(I)
          C(I) = B(I) + 1.0
        END IF
   20 CONTINUE
      PRINT *, C, S
      END
