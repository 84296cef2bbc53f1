C     Comment lines that restructuring must keep.
      PROGRAM CMT
      REAL A(10)
      INTEGER I, K, N
      I = 0
C     head of an IF loop
   10 I = I + 1
C     body of the IF loop
      A(I) = I
      IF (I .LT. 10) GO TO 10
      N = 5
      K = 0
    8 K = K + 1
      IF (K .GT. 2) GO TO 30
      GO TO 8
   30 CONTINUE
C     after a labelled CONTINUE that ends no loop
CZD$ NODEPCHK(A)
   40 DO 50 I = 1, N
        A(I+N) = A(I+N) * 0.5
   50 CONTINUE
      CALL SHOW(A, 10)
      PRINT *, K
C     before the END of a program
      END
      SUBROUTINE SHOW(A, N)
      INTEGER N
      REAL A(N)
      PRINT *, A
      RETURN
*
*     End of SHOW
*
      END
