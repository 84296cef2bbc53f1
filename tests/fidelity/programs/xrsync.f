      PROGRAM XRSYNC
C     Recurrences with independent statements around them: the carried
C     statement must see every earlier iteration, the others only their own.
      REAL A(100), B(100), C(100), D(100), E(100), Y(100), S
      INTEGER I, N
      DO 5 I = 1, 100
         A(I) = 0.5*REAL(I)
         B(I) = 1.0/REAL(I)
         C(I) = 0.0
         D(I) = 2.0
         E(I) = REAL(MOD(I, 7))
         Y(I) = 0.0
    5 CONTINUE
C     One recurrence between two independent statements.
      DO 10 I = 2, 100
         C(I) = B(I)*2.0 + 1.0
         A(I) = A(I-1) + B(I)*D(I)
         D(I) = C(I) - 3.0
   10 CONTINUE
      WRITE (6, '(4F12.5)') A(2), A(50), A(100), C(50)
      WRITE (6, '(2F12.5)') D(2), D(100)
C     A carried scalar read by a statement after it.
      S = 0.0
      DO 20 I = 1, 100
         S = S + E(I)
         Y(I) = S + A(I)*B(I)
   20 CONTINUE
      WRITE (6, '(3F12.5)') S, Y(1), Y(100)
C     Two recurrences that overlap, and one apart from them.
      N = 60
      DO 30 I = 3, N
         B(I) = B(I-1) + C(I-2)
         C(I) = C(I-1)*0.5 + B(I)
         E(I) = A(I) - 1.0
         D(I) = D(I-2) + E(I)
   30 CONTINUE
      WRITE (6, '(4F12.5)') B(N), C(N), D(N), E(N)
      WRITE (6, '(4F12.5)') B(3), C(3), D(4), E(3)
C     A recurrence that reads a value the next statement overwrites.
      DO 40 I = 2, 99
         Y(I) = Y(I-1) + A(I+1)
         A(I) = B(I)
   40 CONTINUE
      WRITE (6, '(3F12.5)') Y(2), Y(99), A(99)
      END
