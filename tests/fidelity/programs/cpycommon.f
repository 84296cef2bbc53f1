C     CPYCOMMON: COMMON BLOCKS WHOSE MEMBERS ARE EQUIVALENCED OR GIVEN
C     DATA VALUES IN BLOCK DATA AND SHARED UNDER OTHER NAMES ELSEWHERE.
      PROGRAM CPYCMN
      REAL A(4), B(2)
      INTEGER K
      COMMON /W/ A, K
      EQUIVALENCE (A(3), B(1))
      INTEGER I
      DO 10 I = 1, 4
         A(I) = REAL(I)
   10 CONTINUE
      WRITE (6, 100) B, K
      CALL SETW
      WRITE (6, 100) B, K
      CALL SUMW
      WRITE (6, 100) B, K
      CALL HALVE
      WRITE (6, 110) A
      CALL BUMP
      CALL BUMP
      CALL SHOWC
  100 FORMAT (' B', 2F7.1, ' K', I5)
  110 FORMAT (' A', 4F7.2)
      END
      SUBROUTINE SETW
      REAL A(4)
      INTEGER K
      COMMON /W/ A, K
      A(1) = A(1) + 10.0
      K = K + 1
      END
      SUBROUTINE SUMW
      REAL P(4)
      INTEGER L
      COMMON /W/ P, L
      L = L + INT(P(1) + P(4))
      P(3) = -P(3)
      END
      SUBROUTINE HALVE
      REAL Q(4), R(2)
      INTEGER KK
      COMMON /W/ Q, KK
      EQUIVALENCE (Q(2), R(1))
      R(1) = R(1) / 2.0
      R(2) = R(2) / 4.0
      KK = -KK
      END
      SUBROUTINE BUMP
      INTEGER NCALL, NMAX
      COMMON /CNTR/ NCALL, NMAX
      NCALL = NCALL + 1
      NMAX = MAX(NMAX, 2 * NCALL)
      END
      SUBROUTINE SHOWC
      INTEGER N, M, K
      COMMON /CNTR/ N, M
      REAL A(4)
      COMMON /W/ A, K
      WRITE (6, 120) N, M, K
  120 FORMAT (' CALLS', I4, ' MAX', I4, ' K', I5)
      END
      BLOCK DATA BD
      REAL A(4)
      INTEGER K
      COMMON /W/ A, K
      INTEGER NC, NM
      COMMON /CNTR/ NC, NM
      DATA K /3/, NC /5/
      END
