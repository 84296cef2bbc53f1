C     Computed GO TOs in both branches of a block IF, every case ending
C     with a jump past the END IF (the special-order code of a
C     Householder update).
      PROGRAM PCGIF
      INTEGER ISIDE, M, N, J
      DOUBLE PRECISION C(4), W(1)
      DO 20 ISIDE = 1, 2
         DO 10 M = 0, 4
            N = 4 - M
            DO 5 J = 1, 4
               C(J) = J
    5       CONTINUE
            W(1) = 0
            CALL UPD(ISIDE, M, N, C, W)
            WRITE (*, '(3I3, 5F8.2)') ISIDE, M, N, C, W(1)
   10    CONTINUE
   20 CONTINUE
      END
      SUBROUTINE UPD(ISIDE, M, N, C, W)
      INTEGER ISIDE, M, N, J
      DOUBLE PRECISION C(*), W(*), T1
      IF (ISIDE .EQ. 1) THEN
         GO TO (10, 30, 50) M
         W(1) = -1
         GO TO 410
   10    CONTINUE
         T1 = 2
         DO 20 J = 1, N
            C(J) = T1*C(J)
   20    CONTINUE
         GO TO 410
   30    CONTINUE
         DO 40 J = 1, N
            C(J) = C(J) + 1
   40    CONTINUE
         GO TO 410
   50    CONTINUE
         DO 60 J = 1, N
            C(J) = C(J) + 2
   60    CONTINUE
         GO TO 410
      ELSE
         GO TO (210, 230) N
         W(1) = -2
         GO TO 410
  210    CONTINUE
         DO 220 J = 1, M
            C(J) = 3*C(J)
  220    CONTINUE
         GO TO 410
  230    CONTINUE
         DO 240 J = 1, M
            C(J) = C(J) + 4
  240    CONTINUE
         GO TO 410
      END IF
  410 CONTINUE
      W(1) = W(1) + 0.5D0
      RETURN
      END
