C     FSM: A TABLE-DRIVEN STATE MACHINE. A SCANNER SPLITS LINES INTO
C     NUMBERS, NAMES AND OPERATORS; THE NEXT STATE AND THE ACTION COME
C     FROM TABLES SET BY DATA, THE ACTION IS CHOSEN BY A COMPUTED GO TO.
      PROGRAM FSM
      CHARACTER*40 LINES(4)
      INTEGER I
      DATA LINES / 'X1 = 42 + Y * 7', 'ALPHA=BETA-123',
     &             '  99 BOTTLES / 3 ', '((A))=B2+C3' /
      DO 10 I = 1, 4
         CALL SCAN(LINES(I))
   10 CONTINUE
      END
C     CHARACTER CLASS: 1 LETTER, 2 DIGIT, 3 BLANK, 4 OPERATOR
      INTEGER FUNCTION KLASS(C)
      CHARACTER*1 C
      KLASS = 4
      IF (C .GE. 'A' .AND. C .LE. 'Z') KLASS = 1
      IF (C .GE. '0' .AND. C .LE. '9') KLASS = 2
      IF (C .EQ. ' ') KLASS = 3
      END
      SUBROUTINE SCAN(LINE)
      CHARACTER*(*) LINE
      INTEGER NEXT(4,3), ACT(4,3), STATE, I, K, A, BEG, NTOK, VAL
      CHARACTER*12 TOKEN(20)
      CHARACTER*1 KIND(20)
      INTEGER KLASS
C     STATES: 1 BETWEEN TOKENS, 2 IN A NAME, 3 IN A NUMBER
C     ACTIONS: 1 NOTHING, 2 START, 3 END NAME, 4 END NUMBER, 5 OPERATOR,
C              6 END NAME THEN OPERATOR, 7 END NUMBER THEN OPERATOR
      DATA NEXT / 2, 3, 1, 1,
     &            2, 2, 1, 1,
     &            2, 3, 1, 1 /
      DATA ACT  / 2, 2, 1, 5,
     &            1, 1, 3, 6,
     &            3, 1, 4, 7 /
      STATE = 1
      NTOK = 0
      VAL = 0
      BEG = 1
      DO 100 I = 1, LEN(LINE) + 1
         IF (I .LE. LEN(LINE)) THEN
            K = KLASS(LINE(I:I))
         ELSE
            K = 3
         END IF
         A = ACT(K, STATE)
         GO TO (90, 20, 30, 40, 50, 60, 70), A
   20    BEG = I
         GO TO 90
   30    CALL ADDTOK(LINE(BEG:I-1), 'N', TOKEN, KIND, NTOK)
         GO TO 90
   40    CALL ADDTOK(LINE(BEG:I-1), '#', TOKEN, KIND, NTOK)
         READ (LINE(BEG:I-1), '(I12)') K
         VAL = VAL + K
         GO TO 90
   60    CALL ADDTOK(LINE(BEG:I-1), 'N', TOKEN, KIND, NTOK)
         GO TO 50
   70    CALL ADDTOK(LINE(BEG:I-1), '#', TOKEN, KIND, NTOK)
         READ (LINE(BEG:I-1), '(I12)') K
         VAL = VAL + K
   50    CALL ADDTOK(LINE(I:I), 'O', TOKEN, KIND, NTOK)
   90    IF (I .LE. LEN(LINE)) STATE = NEXT(KLASS(LINE(I:I)), STATE)
  100 CONTINUE
      WRITE (6, 110) NTOK, VAL, (KIND(I), TOKEN(I), I = 1, NTOK)
  110 FORMAT (1X, I2, ' TOKENS, NUMBERS ADD TO', I5 /
     &        (3X, 4(A1, ':', A8)))
      END
      SUBROUTINE ADDTOK(T, K, TOKEN, KIND, NTOK)
      CHARACTER*(*) T, K, TOKEN(*), KIND(*)
      INTEGER NTOK
      NTOK = NTOK + 1
      TOKEN(NTOK) = T
      KIND(NTOK) = K
      END
