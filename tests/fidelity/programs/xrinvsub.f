C     STORES WITH A LOOP-INVARIANT SUBSCRIPT BESIDE REFERENCES THAT REACH
C     THE SAME ELEMENT (M FROM COMMON): UNDER -XR THE INVARIANT STORE MUST
C     NOT BE HELD IN A TEMPORARY AND STORED AFTER THE LOOP.
      PROGRAM XRINVS
      REAL RB(20)
      INTEGER IB(20), IC(40), ID(20)
      INTEGER I, M, N
      COMMON /CM/ M, N
      M = 9
      N = 20
      CALL SUB(RB, IB, IC, ID)
      END
      SUBROUTINE SUB(RB, IB, IC, ID)
      REAL RB(20)
      INTEGER IB(20), IC(40), ID(20)
      INTEGER I, M, N
      COMMON /CM/ M, N
      DO 5 I = 1, 20
      RB(I) = 0.0
      IB(I) = 0
      ID(I) = I
    5 CONTINUE
      DO 7 I = 1, 40
      IC(I) = 3*I
    7 CONTINUE
      DO 10 I = 2, 10
      RB(M) = 2.0*I
      RB(I-1) = 100.0 + I
   10 CONTINUE
      PRINT *, RB
      DO 20 I = 1, 10
      ID(M+1) = IC(2*I-1)
      IB(I) = -1 + ID(N-I-3)
   20 CONTINUE
      PRINT *, IB
      PRINT *, ID
C     THE SAME WITH THE ELEMENT STORED AFTER THE REFERENCE THAT REACHES IT
      DO 30 I = 2, 10
      RB(I-1) = 50.0 + I
      RB(M) = 3.0*I
   30 CONTINUE
      PRINT *, RB
      DO 40 I = 1, 10
      IB(I) = 1 + ID(N-I-3)
      ID(M+1) = IC(2*I)
   40 CONTINUE
      PRINT *, IB
      PRINT *, ID
      END
