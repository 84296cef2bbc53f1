C     REFLECTIONS OF THREE ELEMENTS APPLIED FROM THE RIGHT TO THE COLUMNS
C     OF Z, LAST REFLECTION FIRST, AS A BULGE-CHASING ROUTINE OF A
C     LINEAR-ALGEBRA LIBRARY DOES: THE ROW SUM REFSUM OF THE INNER LOOP
C     IS KEPT FOR EACH ROW WHILE THE OUTER LOOP STAYS AS WRITTEN.
      PROGRAM RFLSWP
      INTEGER I, J, M
      DOUBLE PRECISION V(3,4), Z(6,14)
      DO 10 J = 1, 14
      DO 10 I = 1, 6
         Z(I,J) = DBLE(I) + DBLE(J)/8.0D0
   10 CONTINUE
      DO 20 M = 1, 4
         V(1,M) = 0.5D0 + 0.25D0*M
         V(2,M) = -0.125D0*M
         V(3,M) = 1.0D0/(M + 1)
   20 CONTINUE
      CALL SWEEP(.TRUE., 1, 3, 4, 1, 2, 5, V, 3, Z, 6)
      DO 30 I = 1, 6
         PRINT '(14F9.4)', (Z(I,J), J = 1, 14)
   30 CONTINUE
      END
      SUBROUTINE SWEEP(WANTZ, KTOP, KBOT, MBOT, MTOP, ILOZ, IHIZ,
     $                 V, LDV, Z, LDZ)
      LOGICAL WANTZ
      INTEGER KTOP, KBOT, MBOT, MTOP, ILOZ, IHIZ, LDV, LDZ
      DOUBLE PRECISION V(LDV,*), Z(LDZ,*)
      INTEGER J, K, KRCOL, M
      DOUBLE PRECISION REFSUM, T1, T2, T3
      DO 145 KRCOL = KTOP, KBOT, 2
         IF (WANTZ) THEN
            DO 140 M = MBOT, MTOP, -1
               K = KRCOL + 2*(M - 1)
               T1 = V(1,M)
               T2 = T1*V(2,M)
               T3 = T1*V(3,M)
               DO 130 J = ILOZ, IHIZ
                  REFSUM = Z(J,K+1) + V(2,M)*Z(J,K+2)
     $                     + V(3,M)*Z(J,K+3)
                  Z(J,K+1) = Z(J,K+1) - REFSUM*T1
                  Z(J,K+2) = Z(J,K+2) - REFSUM*T2
                  Z(J,K+3) = Z(J,K+3) - REFSUM*T3
  130          CONTINUE
  140       CONTINUE
         END IF
  145 CONTINUE
      END
