C     FUNCTIONS OF FIXED-FORM INPUT WHOSE OWN NAME IS AN ARRAY, TYPED BY A
C     STATEMENT OR BY THE HEADING WITH A DIMENSION STATEMENT, AND A RESULT
C     VARIABLE TYPED BY THE HEADING.
      FUNCTION F3(X)
      REAL X
      REAL F3(3)
      F3(1) = X
      F3(2) = 2*X
      F3(3) = 3*X
      END

      INTEGER FUNCTION K3(N)
      INTEGER N
      DIMENSION K3(3)
      K3(1) = N
      K3(2) = N * N
      K3(3) = N * N * N
      END

      REAL FUNCTION TW(A, N) RESULT(R)
      INTEGER N
      REAL A(N)
      DIMENSION R(N)
      R = A + A
      END

      CHARACTER*2 FUNCTION CC(K)
      INTEGER K
      DIMENSION CC(2)
      CC(1) = 'AB'
      CC(2) = 'CD'
      IF (K .GT. 1) CC(1) = 'XY'
      END

      PROGRAM RESOWNF
      INTERFACE
      FUNCTION F3(X)
      REAL X
      REAL F3(3)
      END FUNCTION
      INTEGER FUNCTION K3(N)
      INTEGER N
      DIMENSION K3(3)
      END FUNCTION
      REAL FUNCTION TW(A, N) RESULT(R)
      INTEGER N
      REAL A(N)
      DIMENSION R(N)
      END FUNCTION
      CHARACTER*2 FUNCTION CC(K)
      INTEGER K
      DIMENSION CC(2)
      END FUNCTION
      END INTERFACE
      REAL Y(3)
      INTEGER J(3), I
      CHARACTER*2 S(2)
      Y = F3(1.5)
      PRINT *, Y
      J = K3(3) + 1
      PRINT *, J
      Y = TW(Y, 3) - F3(0.5)
      PRINT *, Y
      DO 10 I = 1, 3
         IF (I .GT. 1) J = K3(I)
   10 CONTINUE
      PRINT *, J
      S = CC(2)
      PRINT *, S(1), S(2)
      END
