C     A computed GO TO naming one label at two positions apart.
      PROGRAM P5
      INTEGER J, K
      DO 50 J = 0, 5
      GO TO (10,20,10,30), J
      K = 99
      GO TO 40
   10 K = 1
      GO TO 40
   20 K = 2
      GO TO 40
   30 K = 3
   40 WRITE (*,*) J, K
   50 CONTINUE
      END
