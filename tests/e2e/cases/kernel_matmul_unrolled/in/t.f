      PROGRAM T
      REAL A(40,40), B(40,40), C(40,40)
      INTEGER I, J, K
      DO 10 J = 1, 40
      DO 10 I = 1, 40
        A(I,J) = REAL(I)
        B(I,J) = REAL(J)
        C(I,J) = 1.0
   10 CONTINUE
      DO 20 K = 1, 40, 4
      DO 20 J = 1, 40
      DO 20 I = 1, 40
        C(I,J) = C(I,J) + A(I,K)*B(K,J) + A(I,K+1)*B(K+1,J)
     &         + A(I,K+2)*B(K+2,J) + A(I,K+3)*B(K+3,J)
   20 CONTINUE
      PRINT *, C(1,1)
      DO 30 K = 2, 37, 2
      DO 30 J = 1, 40
      DO 30 I = 3, 38
        C(I,J) = C(I,J) - A(K,I)*B(J,K) - A(K+1,I)*B(J,K+1)
   30 CONTINUE
      PRINT *, C(1,1)
      DO 40 K = 1, 33, 4
      DO 40 J = 1, 40
      DO 40 I = 1, 40
        C(I,J) = C(I,J) + A(I,K)*B(K,J) + A(I,K+1)*B(K+1,J)
     &         + A(I,K+3)*B(K+3,J) + A(I,K+4)*B(K+4,J)
   40 CONTINUE
      PRINT *, C(1,1)
      END
