C     INTERFACE blocks in a fixed-form program: a typed function, a
C     subroutine with an array and a character argument, and a generic
C     name over two specific functions.  Each result is printed.
      PROGRAM IFBLK
      INTERFACE
        REAL FUNCTION HALF(X)
        REAL X
        END FUNCTION HALF
        SUBROUTINE FILLV(V, N, TAG)
        INTEGER N
        REAL V(N)
        CHARACTER*(*) TAG
        END SUBROUTINE FILLV
      END INTERFACE
      INTERFACE TWICE
        REAL FUNCTION TWR(X)
        REAL X
        END FUNCTION TWR
        INTEGER FUNCTION TWI(K)
        INTEGER K
        END FUNCTION TWI
      END INTERFACE
      REAL R, V(4)
      INTEGER K
      R = HALF(5.0)
      CALL FILLV(V, 4, 'vector')
      PRINT *, 'HALF', R, ' SUM', V(1) + V(2) + V(3) + V(4)
      K = TWICE(21)
      PRINT *, 'TWICE', TWICE(1.25), K
      END

      REAL FUNCTION HALF(X)
      REAL X
      HALF = X / 2.0
      END

      SUBROUTINE FILLV(V, N, TAG)
      INTEGER N, I
      REAL V(N)
      CHARACTER*(*) TAG
      DO 10 I = 1, N
         V(I) = REAL(I * LEN(TAG))
   10 CONTINUE
      END

      REAL FUNCTION TWR(X)
      REAL X
      TWR = X + X
      END

      INTEGER FUNCTION TWI(K)
      INTEGER K
      TWI = K + K
      END
