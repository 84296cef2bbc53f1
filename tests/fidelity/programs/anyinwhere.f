C     ANY and ALL of a condition inside WHERE blocks: alone in the
C     block, beside other statements, in the ELSEWHERE part, and under
C     two merged conditions; with no element at all.
      PROGRAM M
      REAL A(8), B(8), C(8)
      LOGICAL G, H, P
      DO 1 I = 1, 8
        A(I) = I*0.7
        B(I) = MOD(I,3) - 1.0
    1 CONTINUE
      G = .FALSE.
      H = .TRUE.
      P = .FALSE.
      CALL AN(A, B, C, 8, G, H, P)
      PRINT *, G, H, P, C
      G = .FALSE.
      H = .TRUE.
      P = .FALSE.
      CALL AN(A, B, C, 0, G, H, P)
      PRINT *, G, H, P
      END
      SUBROUTINE AN(A, B, C, N, G, H, P)
      REAL A(N), B(N), C(N)
      LOGICAL G, H, P
      DO 20 I = 1, N
         IF (B(I) .GT. 0.0) G = G .OR. A(I) .GT. 1.0
   20 CONTINUE
      DO 30 I = 1, N
         IF (B(I) .GT. 0.0) THEN
            C(I) = A(I) * 2.0
         ELSE
            H = H .AND. A(I) .LT. 5.0
            C(I) = A(I)
         ENDIF
   30 CONTINUE
      DO 40 I = 1, N
         IF (B(I) .GT. 0.0) THEN
            IF (A(I) .GT. 0.0) THEN
               P = P .OR. A(I) .GT. 3.0
            ENDIF
         ENDIF
   40 CONTINUE
      END
