      PROGRAM T
      REAL A(50,50), B(50,50), C(50,50)
      INTEGER I, J, K
      DO 10 J = 1, 50
      DO 10 I = 1, 50
        A(I,J) = REAL(I)
        B(I,J) = REAL(J)
        C(I,J) = 1.0
   10 CONTINUE
      DO 20 J = 1, 50
      DO 20 I = 1, 50
      DO 20 K = 1, 50
        C(I,J) = C(I,J) + A(K,I)*B(K,J)
   20 CONTINUE
      PRINT *, C(1,1)
      CALL MV(A)
      CALL BETWN(A, B)
      CALL OTHSEC(A, B)
      CALL OWNMM(A, B)
      CALL ADJZ(A, B)
      END

      SUBROUTINE MV(A)
      REAL A(50,50), X(50), Y(50)
      INTEGER I, K
      DO 10 I = 1, 50
        X(I) = 1.0
        Y(I) = 0.0
   10 CONTINUE
      DO 20 I = 1, 50
      DO 20 K = 1, 50
        Y(I) = Y(I) + A(K,I)*X(K)
   20 CONTINUE
      PRINT *, Y(1)
      END

      SUBROUTINE BETWN(A, B)
      REAL A(50,50), B(50,50), C(50,50)
      INTEGER I, J, K
      DO 10 J = 1, 50
      DO 10 I = 1, 50
        C(I,J) = 0.0
   10 CONTINUE
      PRINT *, C(1,1)
      DO 20 J = 1, 50
      DO 20 I = 1, 50
      DO 20 K = 1, 50
        C(I,J) = C(I,J) + A(K,I)*B(K,J)
   20 CONTINUE
      PRINT *, C(1,1)
      END

      SUBROUTINE OTHSEC(A, B)
      REAL A(50,50), B(50,50), C(50,50)
      INTEGER I, J, K
      DO 10 J = 1, 50
      DO 10 I = 1, 25
        C(I,J) = 0.0
   10 CONTINUE
      DO 20 J = 1, 50
      DO 20 I = 1, 50
      DO 20 K = 1, 50
        C(I,J) = C(I,J) + A(K,I)*B(K,J)
   20 CONTINUE
      PRINT *, C(1,1)
      END

      SUBROUTINE OWNMM(A, B)
      REAL A(50,50), B(50,50), C(50,50), MATMUL
      INTEGER I, J, K
      MATMUL = 0.0
      DO 20 J = 1, 50
      DO 20 I = 1, 50
      DO 20 K = 1, 50
        C(I,J) = C(I,J) + A(K,I)*B(K,J)
   20 CONTINUE
      PRINT *, C(1,1), MATMUL
      END

      SUBROUTINE ADJZ(A, B)
      REAL A(50,50), B(50,50), C(50,50)
      INTEGER I, J, K
      DO 10 J = 1, 50
      DO 10 I = 1, 50
        C(I,J) = 0.0
   10 CONTINUE
      DO 20 J = 1, 50
      DO 20 I = 1, 50
      DO 20 K = 1, 50
        C(I,J) = C(I,J) - A(I,K)*B(J,K)
   20 CONTINUE
      PRINT *, C(1,1)
      END
