C     NODEPCHK lists inside a block IF of a GO TO loop and before a
C     labelled DO: the restructured program keeps its values.
      PROGRAM T
      REAL A(40), B(20)
      INTEGER I, K, N
      N = 20
      K = 0
      DO 5 I = 1, 40
        A(I) = REAL(I)
    5 CONTINUE
      DO 6 I = 1, 20
        B(I) = 1.0
    6 CONTINUE
    8 K = K + 1
      IF (K .GT. 2) GO TO 30
      IF (N .GT. 0) THEN
CZD$ NODEPCHK(A)
        DO 10 I = 1, N
          A(I+N) = A(I) + B(I)
   10   CONTINUE
      END IF
      GO TO 8
   30 CONTINUE
CZD$ NODEPCHK(A)
   40 DO 50 I = 1, N
        A(I+N) = A(I+N) * 0.5
   50 CONTINUE
      WRITE (6, '(4F10.2)') (A(I), I = 1, 40, 3)
      END
