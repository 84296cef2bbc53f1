      PROGRAM CPROP
      INTEGER N, M, K, L, I, J, ISUM, IDAT, JDAT, KIND1
      REAL A(20), X
      DATA IDAT /7/, JDAT /3/
      N = 10
      M = 2*3 + 1
      ISUM = 0
      DO 10 I = 1, N
         A(I) = REAL(I) * 0.5
         ISUM = ISUM + I * M
   10 CONTINUE
      IF (N .GT. 5) THEN
         WRITE (6, *) 'N BIG', ISUM
      ELSE
         WRITE (6, *) 'N SMALL', ISUM
      END IF
      K = 4
      IF (K .EQ. 4) GO TO 20
      WRITE (6, *) 'NOT REACHED'
   20 CONTINUE
      L = 3
      CALL TWICE(L)
      WRITE (6, *) 'L', L
      J = 5
      CALL SHOW(J + 1, A, N)
      DO 30 I = 1, IDAT
         ISUM = ISUM + JDAT
   30 CONTINUE
      WRITE (6, *) 'DATA', ISUM, IDAT
      KIND1 = 2
      GO TO (40, 50, 60), KIND1
   40 WRITE (6, *) 'FORTY'
   50 WRITE (6, *) 'FIFTY'
   60 CONTINUE
      X = 0.0
      IF (X .GT. 0.0) THEN
         GO TO 70
      END IF
      WRITE (6, *) 'X NOT POSITIVE'
   70 CONTINUE
      M = 1
      DO 80 I = 1, 3
         IF (I .GT. 1) M = M + 1
         WRITE (6, *) 'M', M
   80 CONTINUE
      END
      SUBROUTINE TWICE(L)
      INTEGER L
      L = 2 * L
      END
      SUBROUTINE SHOW(K, A, N)
      INTEGER K, N
      REAL A(N)
      WRITE (6, '(I4, F8.2)') K, A(K)
      END
