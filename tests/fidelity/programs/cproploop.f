      PROGRAM CPLOOP
C     CONSTANTS CARRIED INTO LOOPS AS OLD CODES SET THEM: SIZES HELD IN
C     VARIABLES AND DATA ITEMS RATHER THAN PARAMETERS, SWITCHES SET ONCE
C     AND TESTED LATER, BRANCHES AND LOOPS THAT THE KNOWN VALUES MAKE
C     DEAD, COUNTS OF 0 TO 4 THAT BECOME KNOWN, AND A VALUE CHANGED
C     THROUGH A CALL OR COMMON THAT MUST NOT BE TAKEN AS KNOWN.
      INTEGER N, M, NSW, IDBG, I, J, K, IT, NC
      REAL A(20), B(20), W(4,4), S
      COMMON /CNT/ NC
      DATA NSW /2/, IDBG /0/
      N = 8
      M = N/2
      DO 10 I = 1, 20
         A(I) = REAL(I)
         B(I) = 0.0
   10 CONTINUE
C     A SWITCH SET BY DATA, TESTED BY AN ARITHMETIC IF
      IF (NSW - 2) 20, 30, 40
   20 WRITE (6, *) 'SWITCH LOW'
      GO TO 50
   30 DO 35 I = 1, N
         B(I) = A(I)*2.0
   35 CONTINUE
      GO TO 50
   40 WRITE (6, *) 'SWITCH HIGH'
   50 CONTINUE
      WRITE (6, 100) 'SW', (B(I), I = 1, N)
C     DEBUG PRINTING SWITCHED OFF: THE LOOP IS DEAD
      IF (IDBG .NE. 0) THEN
         DO 60 I = 1, N
            WRITE (6, *) 'DEBUG', I, A(I)
   60    CONTINUE
      END IF
C     COUNTS 0, 1, 2, 3 AND 4 KNOWN ONLY THROUGH THE VARIABLES
      DO 80 K = 0, 4
         DO 70 I = 1, K
            B(I) = B(I) + REAL(K)
   70    CONTINUE
   80 CONTINUE
      WRITE (6, 100) 'CNT', (B(I), I = 1, N)
      J = M - 1
      DO 85 I = 1, J
         A(I) = A(I) - 1.0
   85 CONTINUE
      WRITE (6, 100) 'A3', (A(I), I = 1, 4)
      J = M - 4
      DO 86 I = 1, J
         A(I) = 99.0
   86 CONTINUE
      J = 1
      DO 87 I = J, M - 3
         A(I + 10) = A(I + 10)*0.5
   87 CONTINUE
      WRITE (6, 100) 'A', (A(I), I = 1, 12)
C     A 4 BY 4 NEST FROM THE KNOWN SIZE
      IT = M
      DO 90 J = 1, IT
         DO 90 I = 1, IT
            W(I,J) = REAL(I - J)
   90 CONTINUE
      S = 0.0
      DO 95 J = 1, IT
         S = S + W(J,J) + W(1,J)*REAL(J)
   95 CONTINUE
      WRITE (6, 100) 'W', S, W(4,1), W(1,4)
C     A VALUE CHANGED BY A CALL, AND ONE CHANGED THROUGH COMMON
      K = 3
      CALL BUMP(K)
      DO 110 I = 1, K
         B(I) = -REAL(I)
  110 CONTINUE
      NC = 2
      CALL SETNC
      IF (NC .EQ. 2) THEN
         WRITE (6, *) 'NC UNCHANGED'
      ELSE
         WRITE (6, *) 'NC NOW', NC
      END IF
      DO 120 I = 1, NC
         B(I + 10) = REAL(NC)
  120 CONTINUE
      WRITE (6, 100) 'CALL', (B(I), I = 1, 16)
C     A KNOWN VALUE ONLY ON ONE PATH
      IF (A(1) .GT. 0.0) THEN
         N = 3
      ELSE
         N = 5
      END IF
      DO 130 I = 1, N
         B(I) = 7.0
  130 CONTINUE
      WRITE (6, 100) 'PATH', (B(I), I = 1, 6)
  100 FORMAT (1X, A4, 16F6.1)
      END
      SUBROUTINE BUMP(K)
      INTEGER K
      K = K + 2
      END
      SUBROUTINE SETNC
      INTEGER NC
      COMMON /CNT/ NC
      NC = NC*3
      END
