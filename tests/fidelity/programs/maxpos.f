      PROGRAM MAXPOS
C     SEARCHES FOR THE POSITION OF AN EXTREME ELEMENT: EQUAL EXTREMES,
C     THE EXTREME FIRST AND LAST, COUNTS 0, 1 AND AT LEAST 5, STRICT AND
C     NON-STRICT COMPARISONS, STRIDES, SHIFTED SUBSCRIPTS, A COLUMN OF A
C     MATRIX, AN INNER LOOP, A LOOP THAT DOES OTHER WORK TOO, A BACKWARD
C     LOOP AND A POSITION COMPUTED FROM THE INDEX
      REAL A(12), B(12), C(3,12), S(3), T(12), V(20)
      INTEGER K(12), I, J, R(3)
      DATA A /3., 7., 1., 7., 2., 5., 7., 0., 4., 6., 7., 1./
      DATA K /4, -2, 9, 9, 0, -7, 9, 3, -7, 1, 2, 5/
      DO 5 I = 1, 12
         B(I) = REAL(13 - I)
         DO 5 J = 1, 3
            C(J,I) = REAL(MOD(I*J*5, 11))
    5 CONTINUE
      CALL MAXS(A, 12)
      CALL MAXS(B, 12)
      CALL MAXS(B, 1)
      CALL MAXS(A, 0)
      CALL MAXS(A, 5)
      B(12) = 99.
      CALL MAXS(B, 12)
      CALL MINS(K, 12)
      CALL MINS(K, 0)
      CALL MINS(K, 6)
      CALL STRIDE(A, 12)
      CALL STRIDE(A, 0)
      CALL STRIDE(B, 11)
      CALL COLS(C, 12)
      CALL COLS(C, 0)
      CALL NEST(C, 12, S, R)
      PRINT *, S, R
      CALL NEST(C, 0, S, R)
      PRINT *, S, R
      CALL MIXED(A, 12, T)
      CALL MIXED(A, 0, T)
      CALL MIXED(A, 7, T)
      DO 6 I = 1, 20
         V(I) = REAL(MOD(I*7, 5))
    6 CONTINUE
      CALL VAR(V, 20)
      CALL VAR(V, 2)
      CALL VAR(V, 0)
      CALL VAR(V, 9)
      END
      SUBROUTINE MAXS(A, N)
      REAL A(*), AMAX, BMAX, CMAX
      INTEGER I, N, IMAX, JMAX, KMAX
      AMAX = 0.0
      IMAX = 0
      DO 10 I = 1, N
         IF (A(I) .GT. AMAX) THEN
            AMAX = A(I)
            IMAX = I
         END IF
   10 CONTINUE
      BMAX = 7.0
      JMAX = -1
      DO 20 I = 1, N
         IF (A(I) .GE. BMAX) THEN
            BMAX = A(I)
            JMAX = I
         END IF
   20 CONTINUE
      CMAX = 1.0E30
      KMAX = 99
      DO 30 I = 1, N
         IF (CMAX .GT. A(I)) THEN
            CMAX = A(I)
            KMAX = I
         END IF
   30 CONTINUE
      PRINT *, 'MAXS', N, AMAX, IMAX, BMAX, JMAX, CMAX, KMAX
      END
      SUBROUTINE MINS(K, N)
      INTEGER K(*), N, I, KMIN, IMIN, LMIN, JMIN
      KMIN = 100
      IMIN = 0
      DO 10 I = 1, N
         IF (.NOT. (K(I) .GE. KMIN)) THEN
            KMIN = K(I)
            IMIN = I
         END IF
   10 CONTINUE
      LMIN = 5
      JMIN = 0
      DO 20 I = 1, N
         IF (K(I) .LE. LMIN) THEN
            LMIN = K(I)
            JMIN = I
         END IF
   20 CONTINUE
      PRINT *, 'MINS', N, KMIN, IMIN, LMIN, JMIN
      END
      SUBROUTINE STRIDE(A, N)
      REAL A(*), AMAX, BMAX
      INTEGER I, N, IMAX, JMAX
      AMAX = -1.0
      IMAX = -3
      DO 10 I = 2, N, 3
         IF (A(I) .GT. AMAX) THEN
            AMAX = A(I)
            IMAX = I
         END IF
   10 CONTINUE
      BMAX = -1.0
      JMAX = -3
      DO 20 I = 1, N - 1
         IF (A(I+1) .GT. BMAX) THEN
            BMAX = A(I+1)
            JMAX = I
         END IF
   20 CONTINUE
      PRINT *, 'STRIDE', N, AMAX, IMAX, BMAX, JMAX
      END
      SUBROUTINE COLS(C, N)
      REAL C(3, *), CMAX
      INTEGER J, N, JMAX
      CMAX = -5.0
      JMAX = 0
      DO 10 J = 1, N
         IF (C(2,J) .GT. CMAX) THEN
            CMAX = C(2,J)
            JMAX = J
         END IF
   10 CONTINUE
      PRINT *, 'COLS', N, CMAX, JMAX
      END
      SUBROUTINE NEST(C, N, S, R)
      REAL C(3,*), S(3), CMAX
      INTEGER N, R(3), I, J, IMAX
      DO 20 J = 1, 3
         CMAX = -1.0
         IMAX = 0
         DO 10 I = 1, N
            IF (C(J,I) .GT. CMAX) THEN
               CMAX = C(J,I)
               IMAX = I
            END IF
   10    CONTINUE
         S(J) = CMAX
         R(J) = IMAX
   20 CONTINUE
      END
      SUBROUTINE MIXED(A, N, T)
      REAL A(*), T(*), TOT, AMAX
      INTEGER N, I, IMAX, L
      TOT = 0.0
      AMAX = 2.0
      IMAX = 0
      L = 0
      DO 10 I = 1, N
         TOT = TOT + A(I)
         IF (A(I) .GT. AMAX) THEN
            AMAX = A(I)
            IMAX = I
         END IF
         T(I) = A(I) * 2.0
   10 CONTINUE
      DO 20 I = 1, N
         IF (A(I) .LT. AMAX) THEN
            AMAX = A(I)
            L = I
         END IF
         T(I) = REAL(L)
   20 CONTINUE
      PRINT *, 'MIXED', N, TOT, AMAX, IMAX, L, (T(I), I = 1, N)
      END
      SUBROUTINE VAR(A, N)
      REAL A(*), AMAX, BMAX, CMAX
      INTEGER N, I, IMAX, JMAX, KMAX
      AMAX = -1.0
      IMAX = 0
      DO 10 I = 1, N
         IF (A(I) .GT. AMAX) THEN
            AMAX = A(I)
            IMAX = 2 * I + 1
         END IF
   10 CONTINUE
      BMAX = -1.0
      JMAX = 0
      DO 20 I = 3, N
         IF (A(I-2) .GT. BMAX) THEN
            BMAX = A(I-2)
            JMAX = I
         END IF
   20 CONTINUE
      CMAX = 100.0
      KMAX = 0
      DO 30 I = N, 1, -1
         IF (A(I) .LT. CMAX) THEN
            CMAX = A(I)
            KMAX = I
         END IF
   30 CONTINUE
      PRINT *, 'VAR', N, AMAX, IMAX, BMAX, JMAX, CMAX, KMAX
      END
