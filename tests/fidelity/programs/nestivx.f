C Index-array references inside a nest: hoisted where nothing in the
C nest changes them, left in place where something could.
      PROGRAM NESTIVX
      INTEGER N, M
      PARAMETER (N = 8, M = 5)
      REAL A(20), B(N,M), C(N,M), D(N,M), E(20), F(N,M)
      REAL P(20), Q(20)
      INTEGER IX(N), JX(N), KX(N), I, J
      COMMON /SHR/ KX
      EQUIVALENCE (P(1), Q(3))
      DO 5 I = 1, 20
        A(I) = REAL(I) * 0.5
        E(I) = REAL(21 - I)
        P(I) = REAL(I * I)
    5 CONTINUE
      DO 6 I = 1, N
        IX(I) = MOD(I * 7, 20) + 1
        JX(I) = 21 - I
        KX(I) = I + 2
    6 CONTINUE
      DO 7 J = 1, M
        DO 7 I = 1, N
          C(I,J) = REAL(I + J)
    7 CONTINUE
C Hoisted: two references in one statement, one more in a second.
      DO 20 J = 1, M
        DO 10 I = 1, N
          B(I,J) = A(IX(I)) * C(I,J) + E(JX(I))
          D(I,J) = A(JX(I)) - C(I,J)
   10   CONTINUE
   20 CONTINUE
      PRINT *, B
      PRINT *, D
C A is assigned in the nest: each J sees the values of the last.
      DO 40 J = 1, M
        DO 30 I = 1, N
          F(I,J) = A(IX(I)) + C(I,J)
          A(I + 4) = F(I,J) * 0.25
   30   CONTINUE
   40 CONTINUE
      PRINT *, F
C The index array is in COMMON; the array is equivalenced and written
C through its other name.
      DO 60 J = 1, M
        DO 50 I = 1, N
          B(I,J) = E(KX(I)) + C(I,J)
          D(I,J) = P(IX(I)) + C(I,J)
          Q(I + 2) = D(I,J)
   50   CONTINUE
   60 CONTINUE
      PRINT *, B
      PRINT *, D
C The inner bounds move with the outer index.
      DO 80 J = 1, M
        DO 70 I = J, J + 3
          B(I,J) = A(IX(I)) + C(I,J)
   70   CONTINUE
   80 CONTINUE
      PRINT *, B
      END
