C     Matrix products over counts known only at run time: the nest is
C     written as MATMUL inside the test of its count, with a zero start
C     absorbed or the accumulation kept; called with products of size 5
C     and of size 0 (which must leave C as it was).
      SUBROUTINE MMZERO(A, B, C, N)
      INTEGER N, I, J, K
      REAL A(N,N), B(N,N), C(N,N)
      DO 10 J = 1, N
      DO 10 I = 1, N
        C(I,J) = 0.0
        DO 10 K = 1, N
          C(I,J) = C(I,J) + A(I,K)*B(K,J)
   10 CONTINUE
      END
      SUBROUTINE MMACC(A, B, C, N)
      INTEGER N, I, J, K
      DOUBLE PRECISION A(N,N), B(N,N), C(N,N)
      DO 10 J = 1, N
      DO 10 I = 1, N
      DO 10 K = 1, N
        C(I,J) = C(I,J) + A(I,K)*B(J,K)
   10 CONTINUE
      END
      PROGRAM MMCNT
      REAL A(5,5), B(5,5), C(5,5)
      DOUBLE PRECISION DA(5,5), DB(5,5), DC(5,5)
      INTEGER I, J
      DO 1 J = 1, 5
      DO 1 I = 1, 5
        A(I,J) = REAL(MOD(I*J, 7) - 3)
        B(I,J) = REAL(I - J)*0.5
        C(I,J) = 9.0
        DA(I,J) = DBLE(I + J)*0.25D0
        DB(I,J) = DBLE(MOD(I, 3)) - 1.0D0
        DC(I,J) = 1.0D0
    1 CONTINUE
      CALL MMZERO(A, B, C, 5)
      PRINT *, C(1,1), C(5,5), C(2,4), C(4,2)
      CALL MMZERO(A, B, C, 0)
      PRINT *, C(1,1), C(5,5), C(2,4), C(4,2)
      CALL MMACC(DA, DB, DC, 5)
      PRINT *, DC(1,1), DC(5,5), DC(2,4), DC(4,2)
      CALL MMACC(DA, DB, DC, 0)
      PRINT *, DC(1,1), DC(5,5), DC(2,4), DC(4,2)
      END
