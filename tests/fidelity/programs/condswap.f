C     A CONDITIONAL SWAP WITH A RUNNING POSITION (KFNEW) IN A LOOP INSIDE AN
C     OUTER ITERATION LOOP, AS IN A BISECTION ROUTINE OF A LINEAR-ALGEBRA
C     LIBRARY: THE CONDITION JI > KFNEW IS HELD IN A TEMPORARY.
      PROGRAM CNDSWP
      INTEGER JIT, N, KF, KL, KFNEW, JI, NAB(8,2), ITMP1, IJOB, NVAL(8)
      DOUBLE PRECISION AB(8,2), TMP1, TMP2, TOL
      N = 8
      DO 5 JI = 1, N
         AB(JI,1) = JI
         AB(JI,2) = JI + 1.0D0/JI
         NAB(JI,1) = MOD(JI, 3)
         NAB(JI,2) = MOD(JI, 2)
         NVAL(JI) = 10*JI
    5 CONTINUE
      KF = 2
      KL = 7
      TOL = 0.3D0
      IJOB = 3
      DO 130 JIT = 1, 3
      KFNEW = KF
      DO 110 JI = KF, KL
         TMP1 = ABS(AB(JI,2) - AB(JI,1))
         TMP2 = MAX(ABS(AB(JI,2)), ABS(AB(JI,1)))
         IF (TMP1 .LT. MAX(TOL, 0.1D0*TMP2) .OR.
     $       NAB(JI,1) .GE. NAB(JI,2)) THEN
            IF (JI .GT. KFNEW) THEN
               TMP1 = AB(JI,1)
               ITMP1 = NAB(JI,1)
               AB(JI,1) = AB(KFNEW,1)
               NAB(JI,1) = NAB(KFNEW,1)
               AB(KFNEW,1) = TMP1
               NAB(KFNEW,1) = ITMP1
               IF (IJOB .EQ. 3) THEN
                  ITMP1 = NVAL(JI)
                  NVAL(JI) = NVAL(KFNEW)
                  NVAL(KFNEW) = ITMP1
               END IF
            END IF
            KFNEW = KFNEW + 1
         END IF
  110 CONTINUE
      KF = KFNEW
      IF (KF .GT. KL) GO TO 140
      DO 120 JI = KF, KL
         AB(JI,2) = 0.5D0*(AB(JI,1) + AB(JI,2))
  120 CONTINUE
  130 CONTINUE
  140 CONTINUE
      PRINT *, KFNEW
      PRINT *, AB
      PRINT *, NAB
      PRINT *, NVAL
      END
