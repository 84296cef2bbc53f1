C     Matrix-vector and matrix-matrix products inside a loop that repeats
C     them: the repeat loop cannot be translated (a call, or its own
C     accumulation), the product below it can. Values are small binary
C     fractions, so that every order of the sums gives the same result.
      PROGRAM MVREPT
      REAL A(6), B(6), X(6,6), Y(6,6), Z(6,6), W(6,6), C(6), S
      INTEGER I, J, K, NL, N, NT
      N = 6
      DO 5 J = 1, 6
        B(J) = 0.5 * J - 1.0
        C(J) = 0.0
        A(J) = 1.0
        DO 5 I = 1, 6
          X(I,J) = 0.25 * (I - J)
          Y(I,J) = 0.125 * (I + J)
          Z(I,J) = 0.0
          W(I,J) = 1.0
    5 CONTINUE
C     Product repeated with a call between the repeats.
      NT = 3
      DO 20 NL = 1, NT
        DO 15 J = 1, N
          DO 10 I = 1, N
            C(I) = C(I) + X(I,J)*B(J)*0.125
   10     CONTINUE
   15   CONTINUE
        CALL BUMP(N, B)
   20 CONTINUE
      WRITE (6, 100) C
C     The repeat loop alone accumulates into the product's target.
      DO 40 NL = 1, NT
        DO 35 J = 1, N
          DO 30 I = 1, N
            A(I) = A(I) + X(I,J)*B(J)
   30     CONTINUE
   35   CONTINUE
   40 CONTINUE
      WRITE (6, 100) A
C     Zero trips in the product's loops, then in the repeat loop.
      DO 60 K = 0, 1
        DO 55 NL = 1, NT*K
          DO 50 J = 1, N - 6*K
            DO 45 I = 1, N
              C(I) = C(I) - X(I,J)*B(J)
   45       CONTINUE
   50     CONTINUE
          CALL BUMP(N, B)
   55   CONTINUE
   60 CONTINUE
      WRITE (6, 100) C, B
C     A full three-loop product: the middle loop must not be taken
C     alone when the whole nest is a matrix-matrix product.
      DO 80 J = 1, N
        DO 75 K = 1, N
          DO 70 I = 1, N
            Z(I,J) = Z(I,J) + X(I,K)*Y(K,J)
   70     CONTINUE
   75   CONTINUE
   80 CONTINUE
      WRITE (6, 110) Z
C     The product's target also read by the repeat loop's call.
      DO 95 NL = 1, 2
        DO 90 K = 1, N
          DO 85 I = 1, N
            W(I,NL) = W(I,NL) + Y(I,K)*B(K)
   85     CONTINUE
   90   CONTINUE
        CALL BUMP(N, W(1,NL))
   95 CONTINUE
      WRITE (6, 110) W
C     A zero start of the target before the product in each repeat, and
C     a vector element the next repeat reads set after it.
      DO 98 NL = 1, NT
        DO 96 I = 1, N
          A(I) = 0.0
   96   CONTINUE
        DO 97 J = 1, N
          DO 97 I = 1, N
            A(I) = A(I) + X(I,J)*B(J)
   97   CONTINUE
        CALL BUMP(N, A)
        B(NL) = A(NL)
   98 CONTINUE
      WRITE (6, 100) A, B
      S = 0.0
      DO 99 I = 1, N
        S = S + A(I) + C(I)
   99 CONTINUE
      WRITE (6, 100) S
  100 FORMAT (6F12.5)
  110 FORMAT (6F10.4)
      END

      SUBROUTINE BUMP(N, V)
      INTEGER N, I
      REAL V(N)
      DO 10 I = 1, N
        V(I) = V(I) + 0.5
   10 CONTINUE
      END
