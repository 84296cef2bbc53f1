C     Values given by DATA statements stay static across calls.
      PROGRAM DATINI
      INTEGER K
      DO 10 K = 1, 4
         CALL TICK
         CALL STEP(K)
   10 CONTINUE
      CALL LABELS
      CALL LABELS
      CALL BOUNDS
      END
C     A dummy dimensioned by a COMMON variable: its interface declares
C     the block.
      SUBROUTINE BOUNDS
      INTEGER NW
      DOUBLE PRECISION D(4)
      COMMON /SIZES/ NW
      NW = 4
      CALL FILL(D, 2.5D0)
      PRINT *, 'FILL', D
      END
      SUBROUTINE FILL(D, V)
      INTEGER NW
      COMMON /SIZES/ NW
      DOUBLE PRECISION D(NW), V
      INTEGER I
      DO 10 I = 1, NW
         D(I) = V * I
   10 CONTINUE
      END
C     A counter with no SAVE statement: DATA keeps its value.
      SUBROUTINE TICK
      INTEGER NCALLS
      REAL TOTAL
      DATA NCALLS /0/, TOTAL /0.5/
      NCALLS = NCALLS + 1
      TOTAL = TOTAL * 2.0
      PRINT *, 'TICK', NCALLS, TOTAL
      END
C     Arrays from repeat counts and an implied DO.
      SUBROUTINE STEP(K)
      INTEGER K, I
      INTEGER HIST(5)
      DOUBLE PRECISION W(2,2)
      LOGICAL SEEN
      DATA HIST /5*0/
      DATA (W(I,1), I = 1, 2) /1.0D0, 2.0D0/, W(1,2), W(2,2) /2*-0.5D0/
      DATA SEEN /.FALSE./
      HIST(K) = HIST(K) + K
      IF (K .GT. 1) HIST(K) = HIST(K) + HIST(K-1)
      W(1,1) = W(1,1) + W(2,2)
      PRINT *, 'STEP', HIST, W, SEEN
      SEEN = .TRUE.
      END
C     Character values, a shorter value padded.
      SUBROUTINE LABELS
      CHARACTER*6 NAME
      CHARACTER*3 TAGS(3)
      INTEGER N
      DATA NAME /'AB'/, TAGS /'X', 2*'YZ'/, N /0/
      N = N + 1
      NAME(N:N) = '*'
      TAGS(N) = 'Q'
      PRINT *, 'LABELS ', NAME, '|', TAGS(1), TAGS(2), TAGS(3), '|', N
      END
