C     ENTRIES: ENTRY POINTS OF A SUBROUTINE AND OF A FUNCTION SHARING
C     SAVED STATE, ALTERNATE RETURNS CHOSEN BY A VALUE, STATEMENT
C     FUNCTIONS, ARITHMETIC IF AND A STOP WITH A CODE.
      PROGRAM ENTRIS
      INTEGER I, K, NPUSH, NTOP
      REAL AREA, CIRC, R
      REAL SQ, CUBE, HYP, A, B
      SQ(A) = A * A
      CUBE(A) = A * SQ(A)
      HYP(A, B) = SQRT(SQ(A) + SQ(B))
      CALL RESET
      DO 10 I = 1, 5
         CALL PUSH(I * I)
   10 CONTINUE
      CALL POP(K)
      PRINT *, 'POPPED', K, 'DEPTH', NPUSH()
      CALL POP(K)
      PRINT *, 'POPPED', K, 'TOP', NTOP()
      R = 2.0
      PRINT *, 'AREA', NINT(AREA(R) * 1000.0),
     &         'CIRC', NINT(CIRC(R) * 1000.0)
      PRINT *, 'STMT FN', SQ(3.0), CUBE(2.0), HYP(3.0, 4.0)
      DO 30 I = -1, 1
         CALL SIGNS(I, *21, *22)
         PRINT *, I, 'POSITIVE'
         GO TO 30
   21    PRINT *, I, 'NEGATIVE'
         GO TO 30
   22    PRINT *, I, 'ZERO'
   30 CONTINUE
      CALL ARITIF
      STOP 'ENTRIES DONE'
      END
C     A STACK WITH THREE ENTRY POINTS IN COMMON
      SUBROUTINE PUSH(IV)
      INTEGER IV, IOUT, STACK(10), N
      COMMON /STK/ STACK, N
      STACK(N + 1) = IV
      N = N + 1
      RETURN
      ENTRY POP(IOUT)
      IOUT = STACK(N)
      N = N - 1
      RETURN
      ENTRY RESET
      N = 0
      END
      INTEGER FUNCTION NPUSH()
      INTEGER STACK(10), N, NTOP
      COMMON /STK/ STACK, N
      NPUSH = N
      RETURN
      ENTRY NTOP()
      NTOP = -N
      END
      BLOCK DATA STKINI
      INTEGER STACK(10), N
      COMMON /STK/ STACK, N
      DATA N / 3 /, STACK / 10*0 /
      END
      REAL FUNCTION AREA(R)
      REAL R, CIRC, PI
      PARAMETER (PI = 3.1415927)
      AREA = PI * R * R
      RETURN
      ENTRY CIRC(R)
      CIRC = 2.0 * PI * R
      END
      SUBROUTINE SIGNS(I, *, *)
      INTEGER I
      IF (I) 10, 20, 30
   10 RETURN 1
   20 RETURN 2
   30 RETURN
      END
      SUBROUTINE ARITIF
      INTEGER I, NNEG, NZER, NPOS
      REAL X
      NNEG = 0
      NZER = 0
      NPOS = 0
      DO 40 I = 1, 9
         X = REAL(I - 5) * 0.5
         IF (X) 10, 20, 30
   10    NNEG = NNEG + 1
         GO TO 40
   20    NZER = NZER + 1
         GO TO 40
   30    NPOS = NPOS + 1
   40 CONTINUE
      PRINT *, 'ARITHMETIC IF', NNEG, NZER, NPOS
      I = 0
   50 I = I + 1
      IF (I - 3) 50, 60, 60
   60 PRINT *, 'COUNTED TO', I
      END
