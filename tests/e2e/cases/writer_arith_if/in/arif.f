      SUBROUTINE SIGNS(X, N)
      REAL X(N)
      INTEGER N, I, NNEG, NPOS
      NNEG = 0
      NPOS = 0
      DO 30 I = 1, N
         IF (X(I)) 10, 30, 20
   10    NNEG = NNEG + 1
         GO TO 30
   20    NPOS = NPOS + 1
   30 CONTINUE
      IF (NNEG - NPOS) 40, 40, 50
   40 PRINT *, 'MOSTLY POSITIVE', NPOS
   50 CONTINUE
      END
