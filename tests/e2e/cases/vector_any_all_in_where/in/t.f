      SUBROUTINE AN(A, B, C, N, G, H, P)
C     ANY and ALL inside WHERE blocks: the condition goes into a temporary
C     set under the mask and to .FALSE. or .TRUE. elsewhere.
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
