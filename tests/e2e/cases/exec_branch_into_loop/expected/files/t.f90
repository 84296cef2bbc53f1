      SUBROUTINE S(N)
      GO TO 20
      DO I = 1, N
   20    CONTINUE
         X = I
      END DO
      END
