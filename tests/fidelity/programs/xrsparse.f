      PROGRAM XRSPARSE
C Loops under the SPARSE directive whose bodies are IF blocks on an
C array element: the guarded statements run over the gathered positions.
      REAL A(60), B(60), C(60), D(0:130), E(8,60), X
      INTEGER N, M, K
      DO 5 I = 1, 60
        A(I) = MOD(I,7) - 3.0
        B(I) = I*0.5
        C(I) = 0.0
        DO 4 J = 1, 8
          E(J,I) = I + J*0.25
    4   CONTINUE
    5 CONTINUE
      DO 6 I = 0, 130
        D(I) = MOD(I,5) - 1.5
    6 CONTINUE
C Fetched and stored through the same positions.
CZD$ SPARSE
      DO 10 I = 1, 60
        IF (A(I) .GT. 0.0) THEN
          C(I) = A(I) + B(I)
          B(I) = B(I) * 2.0
        END IF
   10 CONTINUE
      PRINT *, C
      PRINT *, B
C Run-time counts: none, one, some, all.
      DO 15 K = 1, 4
        N = (K-1)*20
        CALL SUB(A, B, C, N)
        PRINT *, N, C(1), C(MAX(N,1)), C(60)
   15 CONTINUE
C Offsets, a stride, a lower bound of 0 and a fixed second subscript.
      X = 0.5
CZD$ SPARSE
      DO 20 I = 2, 59
        IF (D(I-1) .LT. X) THEN
          A(I) = D(I+1) + E(3,I) * X
          C(I+1) = A(I) - D(2*I)
        END IF
   20 CONTINUE
      PRINT *, A
      PRINT *, C
C A block with ELSE and an element fixed in the loop; the first part
C stores into the mask's operand, the second still runs where it was false.
CZD$ SPARSE
      DO 30 I = 1, 60
        IF (B(I) .GE. 20.0) THEN
          A(I) = B(I) + D(5)
          B(I) = B(I) - 50.0
        ELSE
          A(I) = -B(I)
        END IF
   30 CONTINUE
      PRINT *, A
      PRINT *, B
C No condition: nothing to gather.
CZD$ SPARSE
      DO 40 I = 1, 60
        C(I) = A(I) + 1.0
   40 CONTINUE
      PRINT *, C
C Two conditions one after the other.
CZD$ SPARSE
      DO 50 I = 1, 60
        IF (A(I) .GT. 10.0) C(I) = 1.0
        IF (A(I) .LT. -10.0) C(I) = -1.0
   50 CONTINUE
      PRINT *, C
C A mask read after the statements before it and the block before it.
CZD$ SPARSE
      DO 52 I = 1, 60
        B(I) = A(I) * 0.5 - 2.0
        IF (B(I) .GT. 0.0) C(I) = 7.0
        IF (C(I) .GT. 0.5) A(I) = A(I) - C(I)
   52 CONTINUE
      PRINT *, A, B, C
C Run-time bounds, an empty range among them.
      DO 60 K = 1, 4
        DO 55 I = 1, 60
          C(I) = 0.0
   55   CONTINUE
        CALL STEP(D, C, 3*K, 70-11*K, 0.0)
        PRINT *, K, C
   60 CONTINUE
      END
      SUBROUTINE STEP(A, C, M, N, X)
      REAL A(*), C(*), X
      INTEGER M, N
CZD$ SPARSE
      DO 10 I = M, N
        IF (A(I-1) .LT. X) C(I+1) = A(2*I) * X - A(I)
   10 CONTINUE
      END
      SUBROUTINE SUB(A, B, C, N)
      REAL A(*), B(*), C(*)
      INTEGER N
CZD$ SPARSE
      DO 10 I = 1, N
        IF (A(I) .NE. 0.0) THEN
          C(I) = B(I) / A(I)
        END IF
   10 CONTINUE
      END
