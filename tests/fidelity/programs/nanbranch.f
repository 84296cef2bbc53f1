C     Every rewrite of a branch on a REAL value must send a NaN where the
C     compiled original sends it: an arithmetic IF to its third label, a
C     logical IF on a comparison to its false side.
      PROGRAM NANBR
      REAL V(5), E, Z
      INTEGER I, K
      COMMON /NB/ Z
      DATA V /-1.0, 0.0, 2.0, 0.0, 3.0/
      Z = 0.0
      V(4) = Z / Z
      DO 900 I = 1, 5
         E = V(I)
C        Three labels, the first reached by falling through.
         IF (E) 10, 20, 30
   10    K = 1
         GO TO 40
   20    K = 2
         GO TO 40
   30    K = 3
   40    WRITE (*, '(A,I2,I3)') ' A3', I, K
C        Negative or zero against positive.
         IF (E) 50, 50, 60
   60    K = 6
         GO TO 70
   50    K = 5
   70    WRITE (*, '(A,I2,I3)') ' LE', I, K
C        Zero against the rest.
         IF (E) 80, 90, 80
   90    K = 9
         GO TO 100
   80    K = 8
  100    WRITE (*, '(A,I2,I3)') ' NE', I, K
C        Negative against zero or positive.
         IF (E) 110, 120, 120
  120    K = 12
         GO TO 130
  110    K = 11
  130    WRITE (*, '(A,I2,I3)') ' GE', I, K
C        A backward target among the three.
         K = 0
  140    K = K + 1
         IF (K .GT. 3) GO TO 160
         IF (E) 150, 140, 140
  150    K = K + 10
  160    WRITE (*, '(A,I2,I3)') ' BK', I, K
C        A forward IF-GOTO turned into a block IF on the negation.
         K = 0
         IF (E .GT. 0.0) GO TO 170
         K = 17
  170    IF (E .LT. 1.0) GO TO 180
         K = K + 100
  180    WRITE (*, '(A,I2,I4)') ' IG', I, K
C        Two IF-GOTOs on opposite orderings are not one IF and its ELSE.
         K = 0
         IF (E .GE. 0.0) GO TO 190
         IF (E .LT. 0.0) GO TO 200
         K = 19
         GO TO 210
  190    K = 20
         GO TO 210
  200    K = 21
  210    WRITE (*, '(A,I2,I3)') ' OP', I, K
C        An IF loop whose exit test compares the value.
         K = 0
  220    IF (E .LE. REAL(K)) GO TO 230
         K = K + 1
         IF (K .LT. 4) GO TO 220
  230    WRITE (*, '(A,I2,I3)') ' LP', I, K
C        A loop body closed by a block IF.
         K = 0
         DO 240 J = 1, 3
            K = K + 1
            IF (E .GT. 0.5) THEN
               K = K + 10
            END IF
  240    CONTINUE
         WRITE (*, '(A,I2,I3)') ' CY', I, K
  900 CONTINUE
      STOP
      END
