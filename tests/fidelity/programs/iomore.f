C     IOMORE: UNFORMATTED SEQUENTIAL FILES, A NAMED FILE OPENED NEW AND
C     OLD AND DELETED, FORMATS HELD IN CHARACTER VARIABLES AND IN LABELS
C     GIVEN BY ASSIGN, LIST-DIRECTED INPUT WITH REPEAT COUNTS AND A
C     SLASH, IOSTAT AT THE END OF A FILE, AND MORE EDIT DESCRIPTORS.
      PROGRAM IOMORE
      INTEGER I, J, K, IOS, N, IV(6), IFMT
      REAL A(4), X, Y
      DOUBLE PRECISION D
      CHARACTER*30 FMT
      CHARACTER*20 NAME
      CHARACTER*60 CARD
      LOGICAL EX, NAMED
      DO 10 I = 1, 4
         A(I) = REAL(I) / 8.0
   10 CONTINUE
      OPEN (UNIT = 11, STATUS = 'SCRATCH', FORM = 'UNFORMATTED')
      WRITE (11) 4, (A(I), I = 1, 4)
      WRITE (11) 1.0D0 / 7.0D0
      REWIND 11
      READ (11) N, (A(I), I = N, 1, -1)
      READ (11) D
      CLOSE (11)
      WRITE (6, '(1X, I2, 4F8.4, F12.9)') N, A, D
      OPEN (12, FILE = 'iomore.tmp', STATUS = 'NEW', FORM = 'FORMATTED')
      WRITE (12, '(A)') '7 2*3.5 , 4*1 /', 'NEXT'
      CLOSE (12, STATUS = 'KEEP')
      INQUIRE (FILE = 'iomore.tmp', EXIST = EX)
      OPEN (12, FILE = 'iomore.tmp', STATUS = 'OLD')
      INQUIRE (UNIT = 12, NAMED = NAMED, NAME = NAME)
      PRINT *, 'EXIST ', EX, ' NAMED ', NAMED
      DO 20 I = 1, 6
         IV(I) = -1
   20 CONTINUE
      READ (12, *) K, X, Y, (IV(I), I = 1, 6)
      PRINT *, 'LIST', K, X, Y, IV
      READ (12, '(A)') CARD
      READ (12, '(A)', IOSTAT = IOS) CARD
      PRINT *, 'AT END ', IOS .LT. 0, ' ', CARD(1:4)
      CLOSE (12, STATUS = 'DELETE')
      INQUIRE (FILE = 'iomore.tmp', EXIST = EX)
      PRINT *, 'DELETED ', .NOT. EX
      FMT = '(1X, ''FMT'', 3I5)'
      WRITE (6, FMT) 1, 22, 333
      FMT(13:15) = '2I4'
      WRITE (6, FMT) 4, 55
      ASSIGN 100 TO IFMT
      WRITE (6, IFMT) 1.5, 2.5
      ASSIGN 110 TO IFMT
      WRITE (6, IFMT) 1.5, 2.5
      X = 12345.678
      WRITE (6, 120) X, X, X, -X, 7, 7
      WRITE (6, 130) 0.000123, 9.87E10, 1.0D-100
      WRITE (6, 140) .TRUE., .FALSE., 'ABCDEF', 'ABC'
      CARD = '   1.5  25E1    3.'
      READ (CARD, 150) X, Y, D
      WRITE (6, 160) X, Y, D
      WRITE (6, 170) (I, I * I, I = 1, 7)
  100 FORMAT (1X, 'FIRST ', 2F6.2)
  110 FORMAT (1X, 'SECOND', 2E12.3)
  120 FORMAT (1X, E14.6E3, G14.6, G10.3, 1PG14.6, I6.4, I3)
  130 FORMAT (1X, 1PE12.4, 0PE12.4, D12.3)
  140 FORMAT (1X, L1, L3, 1X, A3, '|', A6, '|')
  150 FORMAT (F6.1, E6.1, F6.0)
  160 FORMAT (1X, 'READ', 3F10.3)
  170 FORMAT (1X, 'PAIRS', 3(I3, I4) / (1X, 5X, 3(I3, I4)))
      END
