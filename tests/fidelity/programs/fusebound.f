      PROGRAM FUSEBD
C     NEIGHBOURING LOOPS WITH THE SAME BOUNDS AS WRITTEN, WHILE A
C     STATEMENT BETWEEN THEM CHANGES WHAT THE BOUNDS OR THE BODIES READ:
C     THE COUNT ITSELF, THE INDEX OF THE FIRST LOOP, A SCALAR THE FIRST
C     BODY READS, AND A START THAT HANGS ON THE FIRST LOOP'S INDEX.
C     FUSING OR MOVING THE STATEMENT WOULD CHANGE WHAT IS PRINTED.
      INTEGER N, M, J, K, I
      REAL A(30), B(30), C(30), X
      DO 5 I = 1, 30
         A(I) = REAL(I)
         B(I) = REAL(31 - I)*0.5
         C(I) = 0.0
    5 CONTINUE
      M = 4
C     THE COUNT CHANGES BETWEEN THE LOOPS, DOWN TO NONE
      J = M - 1
      DO 10 I = 1, J
         A(I) = A(I) - 1.0
   10 CONTINUE
      J = M - 4
      DO 20 I = 1, J
         A(I) = 99.0
   20 CONTINUE
      CALL SHOW('ZERO', A, J)
C     AND UP
      N = 5
      DO 30 I = 1, N
         C(I) = B(I) + 1.0
   30 CONTINUE
      N = N + 3
      DO 40 I = 1, N
         A(I) = C(I)*2.0
   40 CONTINUE
      CALL SHOW('UP', A, N)
C     THE INDEX OF THE FIRST LOOP READ BETWEEN THEM
      DO 50 I = 1, 6
         C(I) = A(I) + B(I)
   50 CONTINUE
      K = I
      DO 60 I = 1, 6
         B(I) = C(I) - REAL(K)
   60 CONTINUE
      CALL SHOW('INDEX', B, K)
C     A SCALAR THE FIRST BODY READS, SET AGAIN FOR THE SECOND
      X = 2.0
      DO 70 I = 1, 8
         C(I) = A(I)*X
   70 CONTINUE
      X = 3.0
      DO 80 I = 1, 8
         B(I) = C(I) + X
   80 CONTINUE
      CALL SHOW('SCALAR', B, 8)
C     THE SECOND START COMES FROM THE FIRST LOOP'S INDEX
      DO 90 I = 1, 7
         A(I) = B(I)*0.5
   90 CONTINUE
      M = I - 3
      DO 100 I = M, 7
         C(I) = A(I) + 100.0
  100 CONTINUE
      CALL SHOW('START', C, M)
      END
      SUBROUTINE SHOW(WHAT, A, K)
      CHARACTER*(*) WHAT
      INTEGER K, I
      REAL A(30)
      WRITE (6, 100) WHAT, K, (A(I), I = 1, 10)
  100 FORMAT (1X, A6, I4, 10F7.2)
      END
