      PROGRAM XREMPTY
C     A block that needs logical temporaries, then a nest whose inner
C     loop is split on an invariant condition: one copy of the loop is
C     left with nothing to do. The temporaries are freed once.
      INTEGER I, K
      REAL X(60), Y(60), Z(60), W(60)
      DO 5 I = 1, 60
         X(I) = REAL(I - 30) * 0.1
         Y(I) = 0.0
         Z(I) = REAL(MOD(I * 7, 13)) - 6.0
         W(I) = 0.0
    5 CONTINUE
      DO 50 I = 1, 60
         IF (X(I) .GT. 0.0) THEN
            Y(I) = 10.0
            IF (Z(I) .GT. 0.0) THEN
               Y(I) = 20.0
            ELSE
               W(I) = -1.0
            END IF
            W(I) = W(I) + 1.0
         END IF
   50 CONTINUE
      PRINT *, Y(1), Y(31), Y(60), W(1), W(31), W(60)
      DO 75 K = 0, 1
         DO 70 I = 1, 60
            IF (K .GT. 0) THEN
               Y(I) = X(I) + 1.0
            END IF
   70    CONTINUE
         WRITE (6, '(A, 2I4)') ' INDEX', K, I
   75 CONTINUE
      PRINT *, Y(1), Y(60)
      END
