C     A subroutine with internal procedures: a function used in a loop
C     and a subroutine that reads a variable of its host.
      SUBROUTINE CHKSUM(A, N, TOTAL)
      INTEGER N, I
      REAL A(N), TOTAL
      TOTAL = 0.0
      DO 10 I = 1, N
         TOTAL = TOTAL + SQ(A(I))
   10 CONTINUE
      CALL SHOW(TOTAL)
      RETURN
      CONTAINS
      REAL FUNCTION SQ(X)
      REAL X
      SQ = X*X
      END FUNCTION SQ
      SUBROUTINE SHOW(T)
      REAL T
      WRITE (6, 100) T, N
  100 FORMAT (1X, F10.3, I4)
      END SUBROUTINE SHOW
      END
      PROGRAM MAIN
      REAL B(5), S
      INTEGER K
      DO 20 K = 1, 5
         B(K) = REAL(K) / 2.0
   20 CONTINUE
      CALL CHKSUM(B, 5, S)
      WRITE (6, *) S
      END
