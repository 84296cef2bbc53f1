C     CHARS: SUBSTRINGS, CONCATENATION, CHARACTER FUNCTIONS AND
C     COMPARISONS, AN ASSUMED-LENGTH FUNCTION RESULT AND CHARACTER
C     ARRAYS PASSED TO SUBROUTINES.
      PROGRAM CHARS
      CHARACTER*20 A, B
      CHARACTER*40 C
      CHARACTER*5 W(4)
      CHARACTER*8 UPCASE, REV
      CHARACTER*1 CH
      INTEGER I, K, N
      LOGICAL P
      DATA W / 'PEAR', 'APPLE', 'FIG', 'BANAN' /
      A = 'HELLO'
      B = 'WORLD'
      C = A(1:5) // ', ' // B(1:5) // '!'
      PRINT *, '[', C, ']'
      PRINT *, 'LEN', LEN(C), 'INDEX', INDEX(C, 'WORLD')
      C(8:12) = 'THERE'
      PRINT *, '[', C(1:13), ']'
      A(3:4) = 'XY'
      PRINT *, 'MIDDLE ', A(1:6)
      I = 2
      K = 4
      PRINT *, 'VARIABLE ', B(I:K), ' ', B(K:), ' ', B(:I)
      B = A
      A(2:) = B(1:)
      PRINT *, 'SHIFTED ', A(1:7)
      N = 0
      DO 10 I = 1, LEN(C)
         IF (C(I:I) .EQ. 'E') N = N + 1
   10 CONTINUE
      PRINT *, 'E COUNT', N
      CALL SORTW(W, 4)
      PRINT *, 'SORTED ', (W(I), I = 1, 4)
      PRINT *, 'LEXICAL', LGE('ABC', 'ABD'), LLT('ABC', 'ABD'),
     &         LGT('B', 'A '), LLE('A', 'A  ')
      P = 'ABC' .LT. 'ABD' .AND. 'X' .EQ. 'X   '
      PRINT *, 'COMPARE', P
      PRINT *, 'UPPER ', UPCASE('mixed Up'), ' REVERSED ', REV('ABCDEF')
      CH = CHAR(ICHAR('A') + 3)
      PRINT *, 'CHAR ', CH, ICHAR(CH) - ICHAR('A')
      WRITE (C(21:30), '(I5,A5)') 123, 'TAIL'
      PRINT *, 'INTERNAL ', C(21:30)
      CALL PAD(C(1:10), 'AB')
      PRINT *, 'PADDED [', C(1:12), ']'
      PRINT *, 'JOINED ', W(1)(1:2) // W(2)(4:5) // W(3)
      END
C     A BUBBLE SORT OF WORDS BY THEIR COLLATING ORDER
      SUBROUTINE SORTW(W, N)
      INTEGER N, I, J
      CHARACTER*(*) W(N)
      CHARACTER*10 T
      DO 20 I = 1, N - 1
         DO 10 J = 1, N - I
            IF (W(J) .GT. W(J + 1)) THEN
               T = W(J)
               W(J) = W(J + 1)
               W(J + 1) = T
            END IF
   10    CONTINUE
   20 CONTINUE
      END
      CHARACTER*8 FUNCTION UPCASE(S)
      CHARACTER*(*) S
      INTEGER I, K
      UPCASE = S
      DO 10 I = 1, MIN(LEN(S), 8)
         K = ICHAR(S(I:I))
         IF (K .GE. ICHAR('a') .AND. K .LE. ICHAR('z'))
     &      UPCASE(I:I) = CHAR(K - ICHAR('a') + ICHAR('A'))
   10 CONTINUE
      END
      CHARACTER*8 FUNCTION REV(S)
      CHARACTER*(*) S
      INTEGER I, N
      N = LEN(S)
      REV = ' '
      DO 10 I = 1, N
         REV(I:I) = S(N - I + 1:N - I + 1)
   10 CONTINUE
      END
      SUBROUTINE PAD(S, T)
      CHARACTER*(*) S, T
      S = T
      S(LEN(T) + 1:) = '-----'
      END
