      PROGRAM XRIXNT
C     Index masks in nests, on offset loops and on strided loops.
      REAL A(8,8), B(30), C(30)
      INTEGER I, J, K, M, MS(7)
      DATA MS /-1, 0, 4, 5, 12, 29, 31/
      DO 100 K = 1, 7
         M = MS(K)
         DO 10 J = 1, 8
            DO 10 I = 1, 8
               A(I,J) = 0.0
   10    CONTINUE
         DO 20 J = 1, 8
            DO 20 I = 1, 8
               IF (I .EQ. J) A(I,J) = 1.0
               IF (I .NE. J + 1) A(I,J) = A(I,J) + 2.0
   20    CONTINUE
         DO 30 J = 1, 8
            DO 30 I = 2, 7
               IF (I .EQ. M) A(I,J) = A(I,J) + REAL(J)
   30    CONTINUE
         WRITE (6, '(8F5.0)') A
         CALL SGL(B, C, M)
  100 CONTINUE
      END
      SUBROUTINE SGL(B, C, M)
      REAL B(30), C(30)
      INTEGER I, M
      DO 40 I = 1, 30
         B(I) = 0.0
         C(I) = 0.0
   40 CONTINUE
      DO 50 I = 5, 25
         IF (I .NE. M) B(I) = REAL(I)
         IF (M .EQ. I) C(I) = 7.0
   50 CONTINUE
      DO 60 I = 1, 29, 2
         IF (I .EQ. M) C(I) = C(I) + 1.0
   60 CONTINUE
      DO 70 I = 30, 1, -1
         IF (I .NE. M) B(I) = B(I) + 0.5
   70 CONTINUE
      DO 80 I = 3, 22
         IF (I .EQ. M) THEN
            B(I) = B(I-1)
         ELSE
            C(I) = C(I) - 1.0
         END IF
   80 CONTINUE
      WRITE (6, '(10F6.1)') B, C
      END
