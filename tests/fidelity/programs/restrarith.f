C     A three-way arithmetic IF whose target blocks meet again.
      PROGRAM P1
      REAL X, V(5)
      INTEGER K, I
      DATA V /-2.0, 0.0, 3.0, -0.5, 7.0/
      DO 50 I = 1, 5
      X = V(I)
      IF (X) 10,20,30
   10 K=-1
      GO TO 40
   20 K=0
      GO TO 40
   30 K=1
   40 WRITE (*,*) I, K
   50 CONTINUE
      END
