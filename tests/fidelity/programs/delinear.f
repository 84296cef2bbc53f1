      PROGRAM DELIN
C     References written with one long first subscript over arrays of
C     constant shape, as old codes address a matrix column by column.
      INTEGER NX, NY
      PARAMETER (NX = 10, NY = 20)
      REAL A(10,20), B(10,20), C(10,20), D(4,5,6), E(4,5,6)
      REAL F(NX,NY), G(NX,NY)
      INTEGER I, J, K
      DO 5 K = 1, 20
         DO 4 I = 1, 10
            A(I,K) = 0.0
            B(I,K) = REAL(I + 100*K)
            C(I,K) = 0.0
            F(I,K) = 0.0
            G(I,K) = REAL(3*I - K)
    4    CONTINUE
    5 CONTINUE
      DO 7 K = 1, 6
         DO 6 J = 1, 5
            DO 3 I = 1, 4
               D(I,J,K) = REAL(I + 10*J + 100*K)
               E(I,J,K) = 0.0
    3       CONTINUE
    6    CONTINUE
    7 CONTINUE
C     A column of A at a time through its first subscript.
      DO 20 K = 0, 18
         DO 10 I = 1, 10
            A(I + 10*K, 1) = B(I,K+1) * 2.0
   10    CONTINUE
   20 CONTINUE
C     A stride of one whole column.
      DO 30 I = 1, 19
         C(10*I+3, 1) = B(3,I)
   30 CONTINUE
C     Planes and columns of a rank-3 array.
      DO 50 K = 0, 5
         DO 40 J = 0, 4
            DO 35 I = 1, 4
               E(I + 4*J + 20*K, 1, 1) = D(I,J+1,K+1) + 1.0
   35       CONTINUE
   40    CONTINUE
   50 CONTINUE
C     Dimensions of named constants; a subtracted column stays.
      DO 70 K = 1, NY - 1
         DO 60 I = 1, NX
            F(I + NX*K, 1) = G(I,K) - G(I,K+1)
            F(I, 1) = F(I, 1) + G(NX*NY - NX*K + I - NX, 1)
   60    CONTINUE
   70 CONTINUE
      PRINT 100, A(3,4), A(10,19), C(3,2), C(3,20)
      PRINT 100, E(1,1,1), E(4,5,6), E(2,3,4), F(5,7)
      PRINT 100, CSUM(A), CSUM(C), CSUM(F)
  100 FORMAT (4F12.2)
      END
      REAL FUNCTION CSUM(X)
      REAL X(10,20)
      INTEGER I, J
      CSUM = 0.0
      DO 20 J = 1, 20
         DO 10 I = 1, 10
            CSUM = CSUM + X(I,J) * REAL(MOD(I+J,3) + 1)
   10    CONTINUE
   20 CONTINUE
      END
