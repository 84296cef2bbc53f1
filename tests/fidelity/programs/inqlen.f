      PROGRAM INQLEN
C     The record length an I/O list needs, then a record of that length.
      REAL A(10)
      INTEGER L, K
      INQUIRE (IOLENGTH=L) A
      DO 10 K = 1, 10
         A(K) = REAL(K)
   10 CONTINUE
      PRINT *, L, A(10)
      IF (L .GT. 0) PRINT *, 'SET'
      END
