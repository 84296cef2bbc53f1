C     FLOWEDGE: BRANCHES THE FLOW GRAPH CUTS AT -- COMPUTED AND ASSIGNED
C     GO TO, READ WITH ERR= AND END= FROM AN INTERNAL FILE, LOOPS IN A
C     ROW WITH ONE COUNT (THE COUNT CHANGED IN THE FIRST), DO WHILE,
C     A GO TO TO THE NEXT STATEMENT WITH ITS LABEL ASSIGNED, DEAD CODE
C     AFTER RETURN, AND A FUNCTION WHOSE VALUE IS SET IN A BRANCH.
      PROGRAM FLOWED
      INTEGER I, J, K, N, LAB, IV(3)
      CHARACTER*12 BUF
      INTEGER PICK
      K = 0
      DO 20 I = 0, 4
         GO TO (11, 12, 13), I
         K = K + 1000
         GO TO 20
   11    K = K + 1
         GO TO 20
   12    K = K + 10
         GO TO 20
   13    K = K + 100
   20 CONTINUE
      PRINT *, 'COMPUTED', K
      ASSIGN 30 TO LAB
      GO TO 30
   30 K = K + 5
      IF (K .LT. 1200) GO TO LAB, (30)
      PRINT *, 'ASSIGNED', K
      BUF = '1 2 3'
      READ (BUF, *, ERR=40, END=50) IV
      PRINT *, 'READ', IV
      GO TO 60
   40 PRINT *, 'ERR'
      GO TO 60
   50 PRINT *, 'END'
   60 BUF = '7'
      READ (BUF, *, ERR=41, END=51) IV
      PRINT *, 'READ AGAIN', IV
      GO TO 61
   41 PRINT *, 'ERR AGAIN'
      GO TO 61
   51 PRINT *, 'END AGAIN'
   61 N = 3
      J = 0
      DO 70 I = 1, N
         N = 0
         J = J + 1
   70 CONTINUE
      DO 80 I = 1, N
         J = J + 100
   80 CONTINUE
      PRINT *, 'LOOPS', J, N
      I = 0
      DO WHILE (I .LT. 4)
         I = I + 1
      END DO
      PRINT *, 'WHILE', I
      CALL SHOW(2)
      CALL SHOW(-2)
      PRINT *, 'PICK', PICK(3), PICK(-3)
      END
      SUBROUTINE SHOW(M)
      INTEGER M
      IF (M .GT. 0) THEN
         PRINT *, 'POSITIVE', M
         RETURN
      END IF
      PRINT *, 'NOT POSITIVE', M
      RETURN
      END
      INTEGER FUNCTION PICK(M)
      INTEGER M
      IF (M .GT. 0) THEN
         PICK = M * 2
      ELSE
         PICK = -M
      END IF
      END
