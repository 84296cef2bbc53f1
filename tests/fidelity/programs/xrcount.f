      PROGRAM XRCOUNT
C     COUNTS AND SUMS OF AN INVARIANT INCREMENT IN THE INNER LOOP OF A
C     NEST WHOSE OUTER LOOP STAYS A LOOP: THE INNER LOOP'S OWN COUNT
C     MULTIPLIES THE INCREMENT, FOR COUNTS 1, 3, 0 AND 5
      CALL PACKED(1)
      CALL PACKED(3)
      CALL PACKED(0)
      CALL PACKED(5)
      END
      SUBROUTINE PACKED(M)
      CHARACTER*16 TEXT
      CHARACTER*1 BYTES(16)
      INTEGER I, J, M, N, SUM, K
      EQUIVALENCE (TEXT, BYTES(1))
      TEXT = 'FORTRAN SEVENTY7'
      SUM = 0
      N = 0
      DO 20 I = 1, 16
         DO 20 J = 1, 1
            IF (BYTES(I) .EQ. ' ') GO TO 20
            N = N + 1
            SUM = SUM + ICHAR(BYTES(I))
   20 CONTINUE
      WRITE (6, 100) TEXT, N, SUM
      SUM = 0
      N = 0
      K = 0
      DO 40 I = 1, 16
         DO 30 J = 1, M
            IF (BYTES(I) .EQ. 'E') GO TO 30
            N = N + 2
            SUM = SUM + ICHAR(BYTES(I))
   30    CONTINUE
         K = K + N
   40 CONTINUE
      WRITE (6, 110) M, N, SUM, K
  100 FORMAT (1X, 'TEXT ', A, ' HAS', I3, ' LETTERS, CODE SUM', I6)
  110 FORMAT (1X, 'COUNT', I3, ':', 3I8)
      END
