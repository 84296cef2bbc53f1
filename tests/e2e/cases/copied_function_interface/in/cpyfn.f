C     BUMP never sets its result (message 598) and is copied as read.
C     MAIN, ahead of it, and AFTER, behind it, are written with its
C     interface module: the module must give BUMP's type, so that both
C     compile without their own declaration of it.
      PROGRAM MAIN
      DOUBLE PRECISION BUMP, X
      INTEGER K
      K = 1
      X = BUMP(K)
      CALL AFTER(K)
      PRINT *, K
      END
      DOUBLE PRECISION FUNCTION BUMP(N)
      INTEGER N
      N = N + 1
      END
      SUBROUTINE AFTER(K)
      INTEGER K
      DOUBLE PRECISION BUMP, Z
      Z = BUMP(K)
      K = K * 10
      END
