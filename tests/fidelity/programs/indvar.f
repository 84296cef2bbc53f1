      PROGRAM INDVAR
C     INDUCTION VARIABLES AS OLD CODES KEEP THEM: A SECOND COUNTER
C     STEPPED BESIDE THE LOOP INDEX (BY ONE, BY TWO, DOWNWARDS, FROM A
C     VALUE SET BEFORE THE LOOP), THE COUNTER READ AFTER THE LOOP, A
C     COUNTER STEPPED BEFORE OR AFTER ITS USE, AND COUNTERS THAT KEEP
C     THE LOOP A LOOP: STEPPED UNDER A CONDITION (A PACK), STEPPED BY A
C     VARIABLE THE LOOP CHANGES, AND USED TO READ WHAT THE LOOP WROTE.
      INTEGER N, I, K, J, M, NK
      REAL A(40), B(40), C(40)
      INTEGER IP(40)
      N = 12
      DO 5 I = 1, 40
         A(I) = REAL(I)*0.25
         B(I) = REAL(41 - I)
         C(I) = 0.0
         IP(I) = 0
    5 CONTINUE
C     STEPPED AFTER ITS USE, FROM 3
      K = 3
      DO 10 I = 1, N
         C(K) = A(I) + B(I)
         K = K + 1
   10 CONTINUE
      CALL SHOW('AFTER', C, K)
C     STEPPED BEFORE ITS USE, BY TWO
      K = 0
      DO 20 I = 1, N
         K = K + 2
         C(K) = A(I)*2.0
   20 CONTINUE
      CALL SHOW('BYTWO', C, K)
C     RUNNING DOWN THE ARRAY
      J = N + 1
      DO 30 I = 1, N
         J = J - 1
         C(I) = B(J)
   30 CONTINUE
      CALL SHOW('DOWN', C, J)
C     TWO COUNTERS, ONE READING WHERE THE OTHER WRITES
      K = 1
      J = 2*N
      DO 40 I = 1, N
         C(K) = A(J) - A(K)
         K = K + 1
         J = J - 2
   40 CONTINUE
      CALL SHOW('TWO', C, K + J)
C     A LOOP OF NO TRIPS LEAVES THE COUNTER
      K = 7
      M = 0
      DO 50 I = 1, M
         K = K + 1
         C(K) = -1.0
   50 CONTINUE
      CALL SHOW('NONE', C, K)
C     A PACK: THE COUNTER STEPS ONLY WHERE THE TEST HOLDS
      NK = 0
      DO 60 I = 1, N
         IF (MOD(I, 3) .EQ. 0) GO TO 60
         NK = NK + 1
         IP(NK) = I
   60 CONTINUE
      WRITE (6, 100) 'PACK', NK, (IP(I), I = 1, NK)
C     THE STEP ITSELF CHANGES IN THE LOOP
      K = 1
      M = 1
      DO 70 I = 1, 6
         C(K) = REAL(I)
         K = K + M
         M = M + 1
   70 CONTINUE
      CALL SHOW('GROW', C, K)
C     THE COUNTER READS AN ELEMENT THE LOOP WROTE ONE TRIP EARLIER
      DO 75 I = 1, 40
         C(I) = REAL(I)
   75 CONTINUE
      K = 1
      DO 80 I = 2, N
         C(I) = C(K) + 1.5
         K = K + 1
   80 CONTINUE
      CALL SHOW('CARRY', C, K)
  100 FORMAT (1X, A5, I4, 20I3)
      END
      SUBROUTINE SHOW(WHAT, C, K)
      CHARACTER*(*) WHAT
      INTEGER K, I
      REAL C(40), T
      T = 0.0
      DO 10 I = 1, 40
         T = T + C(I)*REAL(MOD(I, 7) + 1)
   10 CONTINUE
      WRITE (6, 100) WHAT, K, T, C(1), C(2), C(3), C(24), C(25)
  100 FORMAT (1X, A5, I5, F12.3, 5F9.3)
      END
