      PROGRAM XRSYNR
C     Synchronised regions at run-time counts 0, 1, 2, odd and large:
C     carried scalars, two regions, regions inside IF blocks.
      INTEGER K, NS(6)
      DATA NS /0, 1, 2, 7, 31, 60/
      DO 10 K = 1, 6
         CALL REGS(NS(K))
   10 CONTINUE
      END

      SUBROUTINE REGS(N)
      INTEGER N, I
      REAL A(64), B(64), C(64), D(64), E(64), Y(64), S, T
      DO 5 I = 1, 64
         A(I) = 0.25*REAL(I)
         B(I) = 1.0/REAL(I)
         C(I) = REAL(MOD(I, 5)) - 2.0
         D(I) = 1.5
         E(I) = REAL(MOD(I, 7))
         Y(I) = 0.0
    5 CONTINUE
C     A carried scalar and an array recurrence in one loop.
      S = 1.0
      DO 20 I = 2, N
         S = S*0.5 + E(I)
         A(I) = A(I-1) + S
         Y(I) = B(I)*2.0
   20 CONTINUE
      WRITE (6, '(I3, 3F12.5)') N, S, A(2), A(N+1)
      WRITE (6, '(3F12.5)') Y(2), Y(N+1), Y(N+2)
C     A recurrence under an IF block, with independent statements.
      DO 30 I = 2, N
         D(I) = C(I) + 1.0
         IF (C(I) .GT. 0.0) THEN
            B(I) = B(I-1) + C(I)
         ELSE
            B(I) = B(I-1) - D(I)
         END IF
         E(I) = D(I)*3.0
   30 CONTINUE
      WRITE (6, '(4F12.5)') B(2), B(N+1), D(N+1), E(N+1)
C     Two carried scalars in separate regions, each read afterwards.
      S = 0.0
      T = 1.0
      DO 40 I = 1, N
         S = S + A(I)
         Y(I) = S*2.0 + B(I)
         T = T*0.9 + C(I)
         C(I) = T - A(I)
   40 CONTINUE
      WRITE (6, '(5F12.5)') S, T, Y(1), Y(N+1), C(N+1)
C     A carried scalar assigned under an IF block.
      S = 0.0
      DO 50 I = 1, N
         IF (E(I) .GT. 2.0) S = S + E(I)
         D(I) = S + B(I)*A(I)
   50 CONTINUE
      WRITE (6, '(4F12.5)') S, D(1), D(N+1), D(N+2)
C     Only the recurrence: the loop stays as it is.
      DO 60 I = 3, N
         Y(I) = Y(I-2)*0.5 + Y(I-1)
   60 CONTINUE
      WRITE (6, '(3F12.5)') Y(3), Y(N+1), Y(N+2)
C     A recurrence reading a value the next statement overwrites, odd
C     stride.
      DO 70 I = 2, N, 3
         A(I) = A(I-1) + B(I+1)
         B(I) = C(I)*2.0
   70 CONTINUE
      WRITE (6, '(4F12.5)') A(2), A(N+1), B(N+1), B(N+2)
C     A recurrence inside an IF block among much independent work.
      DO 80 I = 2, N
         Y(I) = A(I)*2.0 + B(I)*C(I) - D(I)*E(I) + A(I)*A(I) + 1.0
         IF (C(I) .GT. 0.0) THEN
            D(I) = D(I-1) + C(I)
         END IF
         E(I) = A(I)*B(I) + C(I)*3.0 - B(I)*B(I) + A(I)/B(I) - 2.0
         C(I) = E(I)*0.5 + A(I)*B(I)*2.0 - Y(I)*0.25 + A(I)
   80 CONTINUE
      WRITE (6, '(4F12.5)') Y(N+1), D(N+1), E(N+1), C(N+1)
      WRITE (6, '(3F12.5)') D(2), D(3), E(2)
C     The recurrence in the ELSE part, the carried value read in the IF
C     part.
      DO 90 I = 2, N
         Y(I) = A(I)*3.0 + B(I)*C(I) - D(I)*E(I) + A(I)*B(I) + 1.0
         IF (E(I) .GT. 1.0) THEN
            A(I) = A(I-1)*0.5 + B(I)
         ELSE
            B(I) = A(I-1) - C(I)
         END IF
         D(I) = Y(I)*0.5 + E(I)*C(I) - A(I)*E(I) + C(I)/2.0 + 1.0
   90 CONTINUE
      WRITE (6, '(4F12.5)') Y(N+1), A(N+1), B(N+1), D(N+1)
      WRITE (6, '(3F12.5)') A(2), B(2), D(2)
C     A scalar carried under a condition among independent work, read
C     after the loop.
      S = 1.0
      DO 100 I = 1, N
         Y(I) = A(I)*3.0 + B(I)*C(I) - D(I)*E(I) + A(I)*B(I) + 1.0
         IF (Y(I) .GT. 2.0) S = S*0.5 + Y(I)
         D(I) = S + A(I)*B(I) - C(I)*E(I) + Y(I)*Y(I) + 2.0
         E(I) = C(I)*2.0 - A(I)*A(I) + B(I)*E(I) - 1.0
  100 CONTINUE
      WRITE (6, '(5F12.5)') S, Y(N+1), D(1), D(N+1), E(N+1)
      END
