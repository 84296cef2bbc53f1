C     SORTS: FOUR SORTING METHODS ON THE SAME DATA, CHECKED AGAINST EACHSRT00010
C     OTHER, WITH A BLOCK DATA UNIT, STATEMENT FUNCTIONS, COMPUTED AND  SRT00020
C     ARITHMETIC GOTO, AND A CHARACTER SORT.                            SRT00030
      PROGRAM SORTS                                                     SRT00040
      INTEGER NMAX                                                      SRT00050
      PARAMETER (NMAX = 40)                                             SRT00060
      INTEGER KEYS(NMAX), WORK(NMAX), N, I, METHOD, NBAD                SRT00070
      INTEGER SEED                                                      SRT00080
      COMMON /RAND/ SEED                                                SRT00090
      CHARACTER*8 NAMES(10)                                             SRT00100
      INTEGER NEXTR                                                     SRT00110
      N = 37                                                            SRT00120
      DO 10 I = 1, N                                                    SRT00130
         KEYS(I) = NEXTR(1000)                                          SRT00140
   10 CONTINUE                                                          SRT00150
      WRITE (6, 100) N                                                  SRT00160
      WRITE (6, 110) (KEYS(I), I = 1, N)                                SRT00170
      DO 50 METHOD = 1, 4                                               SRT00180
         DO 20 I = 1, N                                                 SRT00190
            WORK(I) = KEYS(I)                                           SRT00200
   20    CONTINUE                                                       SRT00210
C        ONE COMPUTED GOTO PICKS THE METHOD                             SRT00220
         GO TO (31, 32, 33, 34), METHOD                                 SRT00230
   31    CALL BUBBLE(WORK, N)                                           SRT00240
         GO TO 40                                                       SRT00250
   32    CALL INSERT(WORK, N)                                           SRT00260
         GO TO 40                                                       SRT00270
   33    CALL HEAPS(WORK, N)                                            SRT00280
         GO TO 40                                                       SRT00290
   34    CALL QUICK(WORK, N)                                            SRT00300
   40    CALL CHECK(WORK, N, NBAD)                                      SRT00310
         WRITE (6, 120) METHOD, NBAD, WORK(1), WORK(N/2), WORK(N)       SRT00320
   50 CONTINUE                                                          SRT00330
      WRITE (6, 110) (WORK(I), I = 1, N)                                SRT00340
      CALL WORDS(NAMES)                                                 SRT00350
      WRITE (6, 130) (NAMES(I), I = 1, 10)                              SRT00360
  100 FORMAT (1X, I3, ' KEYS')                                          SRT00370
  110 FORMAT (1X, 10I6)                                                 SRT00380
  120 FORMAT (1X, 'METHOD', I2, ':', I3, ' OUT OF ORDER; FIRST', I5,    SRT00390
     &        ' MIDDLE', I5, ' LAST', I5)                               SRT00400
  130 FORMAT (1X, 5(A8, 1X))                                            SRT00410
      END                                                               SRT00420
C                                                                       SRT00430
      BLOCK DATA SEEDS                                                  SRT00440
      INTEGER SEED                                                      SRT00450
      COMMON /RAND/ SEED                                                SRT00460
      DATA SEED /12345/                                                 SRT00470
      END                                                               SRT00480
C                                                                       SRT00490
      INTEGER FUNCTION NEXTR(M)                                         SRT00500
C     A SMALL LINEAR CONGRUENTIAL GENERATOR                             SRT00510
      INTEGER M, SEED                                                   SRT00520
      COMMON /RAND/ SEED                                                SRT00530
      SEED = MOD(SEED * 1103 + 12345, 65536)                            SRT00540
      NEXTR = MOD(SEED, M)                                              SRT00550
      END                                                               SRT00560
C                                                                       SRT00570
      SUBROUTINE BUBBLE(A, N)                                           SRT00580
      INTEGER A(*), N, I, T                                             SRT00590
      LOGICAL SWAPPD                                                    SRT00600
C     PASSES UNTIL NOTHING MOVES, AS A GOTO LOOP                        SRT00610
   10 SWAPPD = .FALSE.                                                  SRT00620
      DO 20 I = 1, N - 1                                                SRT00630
         IF (A(I) .GT. A(I + 1)) THEN                                   SRT00640
            T = A(I)                                                    SRT00650
            A(I) = A(I + 1)                                             SRT00660
            A(I + 1) = T                                                SRT00670
            SWAPPD = .TRUE.                                             SRT00680
         END IF                                                         SRT00690
   20 CONTINUE                                                          SRT00700
      IF (SWAPPD) GO TO 10                                              SRT00710
      END                                                               SRT00720
C                                                                       SRT00730
      SUBROUTINE INSERT(A, N)                                           SRT00740
      INTEGER A(*), N, I, J, V                                          SRT00750
      DO 30 I = 2, N                                                    SRT00760
         V = A(I)                                                       SRT00770
         J = I - 1                                                      SRT00780
   10    IF (J .LT. 1) GO TO 20                                         SRT00790
         IF (A(J) .LE. V) GO TO 20                                      SRT00800
         A(J + 1) = A(J)                                                SRT00810
         J = J - 1                                                      SRT00820
         GO TO 10                                                       SRT00830
   20    A(J + 1) = V                                                   SRT00840
   30 CONTINUE                                                          SRT00850
      END                                                               SRT00860
C                                                                       SRT00870
      SUBROUTINE HEAPS(A, N)                                            SRT00880
      INTEGER A(*), N, I, T, LAST                                       SRT00890
      DO 10 I = N / 2, 1, -1                                            SRT00900
         CALL SIFT(A, I, N)                                             SRT00910
   10 CONTINUE                                                          SRT00920
      DO 20 LAST = N, 2, -1                                             SRT00930
         T = A(1)                                                       SRT00940
         A(1) = A(LAST)                                                 SRT00950
         A(LAST) = T                                                    SRT00960
         CALL SIFT(A, 1, LAST - 1)                                      SRT00970
   20 CONTINUE                                                          SRT00980
      END                                                               SRT00990
C                                                                       SRT01000
      SUBROUTINE SIFT(A, FIRST, LAST)                                   SRT01010
      INTEGER A(*), FIRST, LAST, ROOT, CHILD, T                         SRT01020
      ROOT = FIRST                                                      SRT01030
   10 CHILD = 2 * ROOT                                                  SRT01040
      IF (CHILD - LAST) 20, 20, 40                                      SRT01050
   20 IF (CHILD .LT. LAST) THEN                                         SRT01060
         IF (A(CHILD + 1) .GT. A(CHILD)) CHILD = CHILD + 1              SRT01070
      END IF                                                            SRT01080
      IF (A(ROOT) .GE. A(CHILD)) GO TO 40                               SRT01090
      T = A(ROOT)                                                       SRT01100
      A(ROOT) = A(CHILD)                                                SRT01110
      A(CHILD) = T                                                      SRT01120
      ROOT = CHILD                                                      SRT01130
      GO TO 10                                                          SRT01140
   40 RETURN                                                            SRT01150
      END                                                               SRT01160
C                                                                       SRT01170
      SUBROUTINE QUICK(A, N)                                            SRT01180
C     QUICKSORT WITH AN EXPLICIT STACK OF RANGES                        SRT01190
      INTEGER A(*), N                                                   SRT01200
      INTEGER STACK(2, 64), TOP, LO, HI, I, J, P, T                     SRT01210
      TOP = 1                                                           SRT01220
      STACK(1, 1) = 1                                                   SRT01230
      STACK(2, 1) = N                                                   SRT01240
   10 IF (TOP .EQ. 0) RETURN                                            SRT01250
      LO = STACK(1, TOP)                                                SRT01260
      HI = STACK(2, TOP)                                                SRT01270
      TOP = TOP - 1                                                     SRT01280
      IF (LO .GE. HI) GO TO 10                                          SRT01290
      P = A((LO + HI) / 2)                                              SRT01300
      I = LO                                                            SRT01310
      J = HI                                                            SRT01320
   20 IF (A(I) .LT. P) THEN                                             SRT01330
         I = I + 1                                                      SRT01340
         GO TO 20                                                       SRT01350
      END IF                                                            SRT01360
   30 IF (A(J) .GT. P) THEN                                             SRT01370
         J = J - 1                                                      SRT01380
         GO TO 30                                                       SRT01390
      END IF                                                            SRT01400
      IF (I .LE. J) THEN                                                SRT01410
         T = A(I)                                                       SRT01420
         A(I) = A(J)                                                    SRT01430
         A(J) = T                                                       SRT01440
         I = I + 1                                                      SRT01450
         J = J - 1                                                      SRT01460
      END IF                                                            SRT01470
      IF (I .LE. J) GO TO 20                                            SRT01480
      TOP = TOP + 1                                                     SRT01490
      STACK(1, TOP) = LO                                                SRT01500
      STACK(2, TOP) = J                                                 SRT01510
      TOP = TOP + 1                                                     SRT01520
      STACK(1, TOP) = I                                                 SRT01530
      STACK(2, TOP) = HI                                                SRT01540
      GO TO 10                                                          SRT01550
      END                                                               SRT01560
C                                                                       SRT01570
      SUBROUTINE CHECK(A, N, NBAD)                                      SRT01580
      INTEGER A(*), N, NBAD, I                                          SRT01590
      LOGICAL INORD                                                     SRT01600
      INTEGER X, Y                                                      SRT01610
C     A STATEMENT FUNCTION                                              SRT01620
      INORD(X, Y) = X .LE. Y                                            SRT01630
      NBAD = 0                                                          SRT01640
      DO 10 I = 1, N - 1                                                SRT01650
         IF (.NOT. INORD(A(I), A(I + 1))) NBAD = NBAD + 1               SRT01660
   10 CONTINUE                                                          SRT01670
      END                                                               SRT01680
C                                                                       SRT01690
      SUBROUTINE WORDS(NAMES)                                           SRT01700
      CHARACTER*8 NAMES(10), T                                          SRT01710
      CHARACTER*80 LINE                                                 SRT01720
      CHARACTER*8 CHUNK(10)                                             SRT01730
      EQUIVALENCE (LINE, CHUNK(1))                                      SRT01740
      INTEGER I, J, K                                                   SRT01750
      LINE = 'DELTA   ALPHA   JULIET  ECHO    BRAVO   INDIA   GOLF    HOSRT01760
     &TEL   CHARLIE FOXTROT '                                           SRT01770
      K = 1                                                             SRT01780
      DO 10 I = 1, 10                                                   SRT01790
         NAMES(I) = CHUNK(I)                                            SRT01800
         IF (NAMES(I) .NE. LINE(K:K + 7)) WRITE (6, *) 'MISMATCH', I    SRT01810
         K = K + 8                                                      SRT01820
   10 CONTINUE                                                          SRT01830
      DO 30 I = 2, 10                                                   SRT01840
         T = NAMES(I)                                                   SRT01850
         DO 20 J = I - 1, 1, -1                                         SRT01860
            IF (LLE(NAMES(J), T)) GO TO 25                              SRT01870
            NAMES(J + 1) = NAMES(J)                                     SRT01880
   20    CONTINUE                                                       SRT01890
         J = 0                                                          SRT01900
   25    NAMES(J + 1) = T                                               SRT01910
   30 CONTINUE                                                          SRT01920
      WRITE (6, 100)                                                    SRT01930
  100 FORMAT (1X, 15HSORTED WORDS:  )                                   SRT01940
      END                                                               SRT01950
