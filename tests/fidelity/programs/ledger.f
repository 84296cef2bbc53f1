C     LEDGER: A SMALL BOOK-KEEPING RUN OVER FIXED RECORDS. RECORDS ARE  LDG00010
C     READ FROM CHARACTER DATA WITH INTERNAL READS, TOTALS KEPT IN      LDG00020
C     COMMON, A BUFFER SHARED THROUGH EQUIVALENCE, AND A REPORT WRITTEN LDG00030
C     WITH FORMATS.                                                     LDG00040
      PROGRAM LEDGER                                                    LDG00050
      INTEGER NREC                                                      LDG00060
      PARAMETER (NREC = 9)                                              LDG00070
      CHARACTER*30 RECS(NREC)                                           LDG00080
      CHARACTER*10 WHO                                                  LDG00090
      INTEGER I, KIND, CENTS, NBAD                                      LDG00100
      DOUBLE PRECISION TOTAL(3)                                         LDG00110
      INTEGER COUNT(3)                                                  LDG00120
      COMMON /BOOKS/ TOTAL, COUNT                                       LDG00130
      DATA RECS /                                                       LDG00140
     1 'ALICE     1     1250         ',                                 LDG00150
     2 'BOB       2      300         ',                                 LDG00160
     3 'CAROL     1    99999         ',                                 LDG00170
     4 'DAVE      3      450         ',                                 LDG00180
     5 'EVE       2     1275         ',                                 LDG00190
     6 'FRANK     9       10         ',                                 LDG00200
     7 'GRACE     3    10000         ',                                 LDG00210
     8 'HEIDI     1       75         ',                                 LDG00220
     9 'IVAN      2     5025         '/                                 LDG00230
      NBAD = 0                                                          LDG00240
      CALL OPENBK                                                       LDG00250
      DO 20 I = 1, NREC                                                 LDG00260
         READ (RECS(I), 100) WHO, KIND, CENTS                           LDG00270
         IF (KIND .LT. 1 .OR. KIND .GT. 3) THEN                         LDG00280
            NBAD = NBAD + 1                                             LDG00290
            WRITE (6, 110) I, WHO                                       LDG00300
            GO TO 20                                                    LDG00310
         END IF                                                         LDG00320
         CALL POST(KIND, CENTS)                                         LDG00330
	 CALL ECHO(WHO, KIND, CENTS)
   20 CONTINUE                                                          LDG00350
      CALL CLOSBK(NBAD)                                                 LDG00360
      CALL PACKED                                                       LDG00370
  100 FORMAT (A10, I1, I9)                                              LDG00380
  110 FORMAT (1X, 'RECORD', I3, ' OF ', A, ' HAS A BAD KIND')           LDG00390
      END                                                               LDG00400
C                                                                       LDG00410
      SUBROUTINE OPENBK                                                 LDG00420
      DOUBLE PRECISION TOTAL(3)                                         LDG00430
      INTEGER COUNT(3), K                                               LDG00440
      COMMON /BOOKS/ TOTAL, COUNT                                       LDG00450
      DO 10 K = 1, 3                                                    LDG00460
         TOTAL(K) = 0.0D0                                               LDG00470
         COUNT(K) = 0                                                   LDG00480
   10 CONTINUE                                                          LDG00490
      WRITE (6, 100)                                                    LDG00500
  100 FORMAT (1X, 'NAME      KIND      AMOUNT'/1X, 26('-'))             LDG00510
      END                                                               LDG00520
C                                                                       LDG00530
      SUBROUTINE POST(KIND, CENTS)                                      LDG00540
      INTEGER KIND, CENTS                                               LDG00550
      DOUBLE PRECISION TOTAL(3)                                         LDG00560
      INTEGER COUNT(3)                                                  LDG00570
      COMMON /BOOKS/ TOTAL, COUNT                                       LDG00580
      TOTAL(KIND) = TOTAL(KIND) + DBLE(CENTS) / 100.0D0                 LDG00590
      COUNT(KIND) = COUNT(KIND) + 1                                     LDG00600
      END                                                               LDG00610
C                                                                       LDG00620
      SUBROUTINE ECHO(WHO, KIND, CENTS)                                 LDG00630
      CHARACTER*(*) WHO                                                 LDG00640
      INTEGER KIND, CENTS                                               LDG00650
      CHARACTER*7 KNAME(3)                                              LDG00660
      CHARACTER*12 AMOUNT                                               LDG00670
      DATA KNAME /'INCOME ', 'EXPENSE', 'TRANSFR'/                      LDG00680
      WRITE (AMOUNT, 100) DBLE(CENTS) / 100.0D0                         LDG00690
      IF (CENTS .GE. 10000) AMOUNT(1:1) = '*'                           LDG00700
      WRITE (6, 110) WHO, KNAME(KIND), AMOUNT                           LDG00710
  100 FORMAT (F12.2)                                                    LDG00720
  110 FORMAT (1X, A10, A7, A12)                                         LDG00730
      END                                                               LDG00740
C                                                                       LDG00750
      SUBROUTINE CLOSBK(NBAD)                                           LDG00760
      INTEGER NBAD, K                                                   LDG00770
      DOUBLE PRECISION TOTAL(3), NET                                    LDG00780
      INTEGER COUNT(3)                                                  LDG00790
      COMMON /BOOKS/ TOTAL, COUNT                                       LDG00800
      NET = TOTAL(1) - TOTAL(2) -                                       LDG00810
     1      TOTAL(3) * 0.0D0 +                                          LDG00820
     2      0.0D0 *                                                     LDG00830
     3      TOTAL(3)                                                    LDG00840
      WRITE (6, 100) (K, COUNT(K), TOTAL(K), K = 1, 3)                  LDG00850
      WRITE (6, 110) NET, NBAD                                          LDG00860
  100 FORMAT (1X, 'KIND', I2, ':', I3, ' RECORDS, TOTAL', F10.2)        LDG00870
  110 FORMAT (1X, 'NET', F10.2, '; REJECTED', I3)                       LDG00880
      END                                                               LDG00890
C                                                                       LDG00900
      SUBROUTINE PACKED                                                 LDG00910
C     THE SAME STORAGE SEEN AS BYTES OF TEXT AND AS WORDS               LDG00920
      CHARACTER*16 TEXT                                                 LDG00930
      CHARACTER*1 BYTES(16)                                             LDG00940
      INTEGER I, J, N, SUM                                              LDG00950
      EQUIVALENCE (TEXT, BYTES(1))                                      LDG00960
      TEXT = 'FORTRAN SEVENTY7'                                         LDG00970
      SUM = 0                                                           LDG00980
      N = 0                                                             LDG00990
      DO 20 I = 1, 16                                                   LDG01000
         DO 20 J = 1, 1                                                 LDG01010
            IF (BYTES(I) .EQ. ' ') GO TO 20                             LDG01020
            N = N + 1                                                   LDG01030
            SUM = SUM + ICHAR(BYTES(I))                                 LDG01040
   20 CONTINUE                                                          LDG01050
      WRITE (6, 100) TEXT, N, SUM                                       LDG01060
      DO 30 I = 1, 8                                                    LDG01070
         BYTES(I) = BYTES(17 - I)                                       LDG01080
   30 CONTINUE                                                          LDG01090
      WRITE (6, 110) TEXT                                               LDG01100
  100 FORMAT (1X, 'TEXT ', A, ' HAS', I3, ' LETTERS, CODE SUM', I6)     LDG01110
  110 FORMAT (1X, 'MIRRORED ', A)                                       LDG01120
      END                                                               LDG01130
