C     IOFMT: FORMATTED AND LIST-DIRECTED I/O, INTERNAL FILES, A SCRATCH
C     FILE WITH END= AND ERR= BRANCHES, DIRECT ACCESS AND INQUIRE.
      PROGRAM IOFMT
      INTEGER I, J, K, N, IOS, NREC
      REAL X, Y, V(5)
      DOUBLE PRECISION D
      LOGICAL L, EX, OP
      CHARACTER*40 LINE
      CHARACTER*8 WORD
      CHARACTER*12 ACC
      DO 10 I = 1, 5
         V(I) = REAL(I) * 1.25
   10 CONTINUE
      X = -3.5
      D = 1.0D0 / 3.0D0
      L = .TRUE.
      K = 42
C     EDIT DESCRIPTORS OF EVERY KIND
      WRITE (6, 100) K, X, X, D, X, L, 'TEXT'
  100 FORMAT (1X, I5, F8.3, E12.4, D14.6, G12.4, L3, A6)
      WRITE (6, 110) K, K, X
  110 FORMAT (1X, 'K=', I4, 3X, 'AGAIN', T30, I4, TL10, 'L', TR2, F6.1)
      WRITE (6, 120) (V(I), I = 1, 5)
  120 FORMAT (1X, 2(F6.2, 1X), '|', 3F6.2 / 1X, 'NEXT LINE')
      WRITE (6, 130) K, -K, K, X
  130 FORMAT (1X, SP, I5, I5, SS, I5, S, F7.2)
      WRITE (6, 140) X, X
  140 FORMAT (1X, 2PF10.3, -1PE12.3)
      WRITE (6, 150) K
  150 FORMAT (1X, 7HHOLLER=, I3, :, ' NOT PRINTED')
C     INTERNAL FILES
      WRITE (LINE, 200) 17, 2.5
  200 FORMAT (I4, F6.2)
      READ (LINE, 200) J, Y
      WRITE (6, *) 'INTERNAL', J, Y
      LINE = '  12  34'
      READ (LINE, '(BN, I4, BZ, I4)') I, J
      WRITE (6, '(1X, A, 2I6)') 'BLANKS', I, J
      WRITE (WORD, '(I8.5)') K
      PRINT *, 'WORD ', WORD
      READ (LINE, *) I, J
      PRINT *, 'LIST', I + J
C     A SCRATCH FILE: WRITTEN, REWOUND, READ TO ITS END
      OPEN (UNIT=9, STATUS='SCRATCH', FORM='FORMATTED')
      DO 20 I = 1, 4
         WRITE (9, *) I, REAL(I) / 2.0
   20 CONTINUE
      ENDFILE 9
      REWIND 9
      N = 0
      Y = 0.0
   30 READ (9, *, END=40, ERR=90) J, X
      N = N + 1
      Y = Y + X
      GO TO 30
   40 PRINT *, 'READ BACK', N, Y
      REWIND (UNIT=9)
      READ (9, *) J
      READ (9, *) J
      BACKSPACE 9
      READ (9, *) J, X
      PRINT *, 'AFTER BACKSPACE', J, X
      CLOSE (9)
C     DIRECT ACCESS
      OPEN (UNIT=10, STATUS='SCRATCH', ACCESS='DIRECT', RECL=40,
     &      FORM='FORMATTED')
      DO 50 I = 3, 1, -1
         WRITE (10, '(I5, F10.2)', REC=I) I * 10, V(I)
   50 CONTINUE
      NREC = 0
      DO 60 I = 1, 3
         READ (10, '(I5, F10.2)', REC=I, IOSTAT=IOS) J, X
         IF (IOS .EQ. 0) NREC = NREC + J
   60 CONTINUE
      PRINT *, 'DIRECT', NREC
      INQUIRE (UNIT=10, OPENED=OP, ACCESS=ACC)
      PRINT *, 'INQUIRE ', OP, ' ', ACC
      CLOSE (UNIT=10)
      INQUIRE (FILE='NO-SUCH-FILE.DAT', EXIST=EX)
      PRINT *, 'EXISTS', EX
C     AN ERR= BRANCH: A LETTER READ AS AN INTEGER
      LINE = 'ABC'
      READ (LINE, '(I3)', ERR=70) I
      PRINT *, 'NO ERROR'
      GO TO 80
   70 PRINT *, 'ERR BRANCH TAKEN'
   80 CONTINUE
      STOP
   90 PRINT *, 'UNEXPECTED ERROR'
      END
