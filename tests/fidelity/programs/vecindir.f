      PROGRAM VECIND
C     Indirect references: gathers through an index vector come out as
C     vector subscripts; a scatter through one, which may repeat an
C     element, stays a loop.
      INTEGER I, N, IX(20), JX(20)
      REAL A(40), B(20), C(20)
      DO 5 I = 1, 40
         A(I) = REAL(I) * 1.5
    5 CONTINUE
      DO 6 I = 1, 20
         IX(I) = 41 - 2 * I
         JX(I) = MOD(I * 7, 5) + 1
         B(I) = 0.0
         C(I) = 0.0
    6 CONTINUE
      N = 12
      DO 10 I = 1, N
         B(I) = A(IX(I)) + 1.0
   10 CONTINUE
      DO 20 I = 1, 20
         C(I) = A(IX(I) + 1) * A(JX(I))
   20 CONTINUE
      DO 30 I = 1, 20
         A(JX(I)) = B(I) + C(I)
   30 CONTINUE
      N = 0
      DO 40 I = 1, N
         B(I) = A(IX(I))
   40 CONTINUE
      WRITE (*, '(5F12.3)') B
      WRITE (*, '(5F12.3)') C
      WRITE (*, '(5F12.3)') (A(I), I = 1, 8)
      END
