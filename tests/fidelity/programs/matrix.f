C     MATRIX: LINEAR ALGEBRA ON SMALL MATRICES HELD IN COMMON.          MTX00010
C     GAUSSIAN ELIMINATION WITH PARTIAL PIVOTING, A MATRIX PRODUCT,     MTX00020
C     A DETERMINANT, AN INVERSE AND A POWER ITERATION.                  MTX00030
      PROGRAM MATRIX                                                    MTX00040
      INTEGER NMAX                                                      MTX00050
      PARAMETER (NMAX = 6)                                              MTX00060
      DOUBLE PRECISION A(NMAX,NMAX), B(NMAX), X(NMAX)                   MTX00070
      DOUBLE PRECISION C(NMAX,NMAX), W(NMAX,NMAX)                       MTX00080
      DOUBLE PRECISION DET, RES, EIG                                    MTX00090
      INTEGER N, I, J, INFO, IT                                         MTX00100
      COMMON /WORK/ C, W                                                MTX00110
      COMMON /SIZES/ N                                                  MTX00120
      N = 5                                                             MTX00130
      CALL FILL(A, NMAX, N)                                             MTX00140
      DO 20 I = 1, N                                                    MTX00150
         B(I) = 0.0D0                                                   MTX00160
         DO 10 J = 1, N                                                 MTX00170
            B(I) = B(I) + A(I,J) * DBLE(J)                              MTX00180
   10    CONTINUE                                                       MTX00190
   20 CONTINUE                                                          MTX00200
      WRITE (6, 900) N                                                  MTX00210
      CALL SHOW(A, NMAX, N, 'MATRIX A')                                 MTX00220
      CALL GAUSS(A, NMAX, N, B, X, DET, INFO)                           MTX00230
      IF (INFO .NE. 0) GO TO 80                                         MTX00240
      WRITE (6, 910) (X(I), I = 1, N)                                   MTX00250
      WRITE (6, 920) DET                                                MTX00260
C     CHECK THE RESIDUAL WITH A FRESH COPY                              MTX00270
      CALL FILL(A, NMAX, N)                                             MTX00280
      RES = 0.0D0                                                       MTX00290
      DO 40 I = 1, N                                                    MTX00300
         X(I) = X(I) - DBLE(I)                                          MTX00310
         RES = MAX(RES, ABS(X(I)))                                      MTX00320
   40 CONTINUE                                                          MTX00330
      IF (RES .LT. 1.0D-10) THEN                                        MTX00340
         WRITE (6, *) 'SOLUTION RECOVERED'                              MTX00350
      ELSE                                                              MTX00360
         WRITE (6, *) 'SOLUTION OFF BY ', RES                           MTX00370
      END IF                                                            MTX00380
      CALL MATMUL2(A, A, C, NMAX, N)                                    MTX00390
      CALL SHOW(C, NMAX, N, 'A SQUARED')                                MTX00400
      CALL INVERT(A, W, NMAX, N, INFO)                                  MTX00410
      IF (INFO .NE. 0) GO TO 80                                         MTX00420
      CALL MATMUL2(A, W, C, NMAX, N)                                    MTX00430
      CALL SHOW(C, NMAX, N, 'A TIMES INVERSE')                          MTX00440
      CALL POWER(A, NMAX, N, EIG, IT)                                   MTX00450
      WRITE (6, 930) EIG, IT                                            MTX00460
      CALL TRACE                                                        MTX00470
      STOP                                                              MTX00480
   80 WRITE (6, *) 'SINGULAR MATRIX'                                    MTX00490
  900 FORMAT (1X, 'ORDER ', I3)                                         MTX00500
  910 FORMAT (1X, 'X = ', 6F10.5)                                       MTX00510
  920 FORMAT (1X, 'DETERMINANT = ', 1PE16.8)                            MTX00520
  930 FORMAT (1X, 'LARGEST EIGENVALUE ', F12.6, ' AFTER ', I4,          MTX00530
     1        ' STEPS')                                                 MTX00540
      END                                                               MTX00550
C                                                                       MTX00560
      SUBROUTINE FILL(A, LDA, N)                                        MTX00570
      INTEGER LDA, N, I, J                                              MTX00580
      DOUBLE PRECISION A(LDA,*)                                         MTX00590
      DO 20 J = 1, N                                                    MTX00600
         DO 10 I = 1, N                                                 MTX00610
            IF (I .EQ. J) THEN                                          MTX00620
               A(I,J) = DBLE(2 * N)                                     MTX00630
            ELSE                                                        MTX00640
               A(I,J) = 1.0D0 / DBLE(I + J - 1)                         MTX00650
            END IF                                                      MTX00660
   10    CONTINUE                                                       MTX00670
   20 CONTINUE                                                          MTX00680
      RETURN                                                            MTX00690
      END                                                               MTX00700
C                                                                       MTX00710
      SUBROUTINE SHOW(A, LDA, N, TITLE)                                 MTX00720
      INTEGER LDA, N, I, J                                              MTX00730
      DOUBLE PRECISION A(LDA,*)                                         MTX00740
      CHARACTER*(*) TITLE                                               MTX00750
      WRITE (6, 100) TITLE                                              MTX00760
      DO 10 I = 1, N                                                    MTX00770
         WRITE (6, 110) (A(I,J), J = 1, N)                              MTX00780
   10 CONTINUE                                                          MTX00790
  100 FORMAT (/1X, A)                                                   MTX00800
  110 FORMAT (1X, 6F11.5)                                               MTX00810
      END                                                               MTX00820
C                                                                       MTX00830
      SUBROUTINE GAUSS(A, LDA, N, B, X, DET, INFO)                      MTX00840
      INTEGER LDA, N, INFO, I, J, K, P                                  MTX00850
      DOUBLE PRECISION A(LDA,*), B(*), X(*), DET, T, BIG                MTX00860
      INFO = 0                                                          MTX00870
      DET = 1.0D0                                                       MTX00880
      DO 60 K = 1, N                                                    MTX00890
C        PIVOT SEARCH                                                   MTX00900
         P = K                                                          MTX00910
         BIG = ABS(A(K,K))                                              MTX00920
         DO 10 I = K + 1, N                                             MTX00930
            IF (ABS(A(I,K)) .GT. BIG) THEN                              MTX00940
               BIG = ABS(A(I,K))                                        MTX00950
               P = I                                                    MTX00960
            END IF                                                      MTX00970
   10    CONTINUE                                                       MTX00980
         IF (BIG .EQ. 0.0D0) THEN                                       MTX00990
            INFO = K                                                    MTX01000
            RETURN                                                      MTX01010
         END IF                                                         MTX01020
         IF (P .EQ. K) GO TO 30                                         MTX01030
         DO 20 J = 1, N                                                 MTX01040
            T = A(K,J)                                                  MTX01050
            A(K,J) = A(P,J)                                             MTX01060
            A(P,J) = T                                                  MTX01070
   20    CONTINUE                                                       MTX01080
         T = B(K)                                                       MTX01090
         B(K) = B(P)                                                    MTX01100
         B(P) = T                                                       MTX01110
         DET = -DET                                                     MTX01120
   30    DET = DET * A(K,K)                                             MTX01130
         DO 50 I = K + 1, N                                             MTX01140
            T = A(I,K) / A(K,K)                                         MTX01150
            DO 40 J = K, N                                              MTX01160
               A(I,J) = A(I,J) - T * A(K,J)                             MTX01170
   40       CONTINUE                                                    MTX01180
            B(I) = B(I) - T * B(K)                                      MTX01190
   50    CONTINUE                                                       MTX01200
   60 CONTINUE                                                          MTX01210
C     BACK SUBSTITUTION                                                 MTX01220
      DO 80 I = N, 1, -1                                                MTX01230
         T = B(I)                                                       MTX01240
         DO 70 J = I + 1, N                                             MTX01250
            T = T - A(I,J) * X(J)                                       MTX01260
   70    CONTINUE                                                       MTX01270
         X(I) = T / A(I,I)                                              MTX01280
   80 CONTINUE                                                          MTX01290
      END                                                               MTX01300
C                                                                       MTX01310
      SUBROUTINE MATMUL2(A, B, C, LDA, N)                               MTX01320
      INTEGER LDA, N, I, J, K                                           MTX01330
      DOUBLE PRECISION A(LDA,*), B(LDA,*), C(LDA,*), S                  MTX01340
      DO 30 I = 1, N                                                    MTX01350
         DO 20 J = 1, N                                                 MTX01360
            S = 0.0D0                                                   MTX01370
            DO 10 K = 1, N                                              MTX01380
               S = S + A(I,K) * B(K,J)                                  MTX01390
   10       CONTINUE                                                    MTX01400
            C(I,J) = S                                                  MTX01410
   20    CONTINUE                                                       MTX01420
   30 CONTINUE                                                          MTX01430
      END                                                               MTX01440
C                                                                       MTX01450
      SUBROUTINE INVERT(A, AINV, LDA, N, INFO)                          MTX01460
      INTEGER LDA, N, INFO, I, J, K                                     MTX01470
      DOUBLE PRECISION A(LDA,*), AINV(LDA,*)                            MTX01480
      DOUBLE PRECISION T(6,12), F                                       MTX01490
      INFO = 0                                                          MTX01500
      DO 20 I = 1, N                                                    MTX01510
         DO 10 J = 1, N                                                 MTX01520
            T(I,J) = A(I,J)                                             MTX01530
            T(I,J+N) = 0.0D0                                            MTX01540
   10    CONTINUE                                                       MTX01550
         T(I,I+N) = 1.0D0                                               MTX01560
   20 CONTINUE                                                          MTX01570
C     GAUSS-JORDAN WITHOUT PIVOTING: THE MATRIX IS DIAGONALLY DOMINANT  MTX01580
      DO 60 K = 1, N                                                    MTX01590
         F = T(K,K)                                                     MTX01600
         IF (F .EQ. 0.0D0) GO TO 90                                     MTX01610
         DO 30 J = 1, 2 * N                                             MTX01620
            T(K,J) = T(K,J) / F                                         MTX01630
   30    CONTINUE                                                       MTX01640
         DO 50 I = 1, N                                                 MTX01650
            IF (I .EQ. K) GO TO 50                                      MTX01660
            F = T(I,K)                                                  MTX01670
            DO 40 J = 1, 2 * N                                          MTX01680
               T(I,J) = T(I,J) - F * T(K,J)                             MTX01690
   40       CONTINUE                                                    MTX01700
   50    CONTINUE                                                       MTX01710
   60 CONTINUE                                                          MTX01720
      DO 80 I = 1, N                                                    MTX01730
         DO 70 J = 1, N                                                 MTX01740
            AINV(I,J) = T(I,J+N)                                        MTX01750
   70    CONTINUE                                                       MTX01760
   80 CONTINUE                                                          MTX01770
      RETURN                                                            MTX01780
   90 INFO = K                                                          MTX01790
      END                                                               MTX01800
C                                                                       MTX01810
      SUBROUTINE POWER(A, LDA, N, EIG, IT)                              MTX01820
      INTEGER LDA, N, IT, I, J                                          MTX01830
      DOUBLE PRECISION A(LDA,*), EIG, V(6), Y(6), OLD, S                MTX01840
      DO 10 I = 1, N                                                    MTX01850
         V(I) = 1.0D0                                                   MTX01860
   10 CONTINUE                                                          MTX01870
      EIG = 0.0D0                                                       MTX01880
      IT = 0                                                            MTX01890
   20 IT = IT + 1                                                       MTX01900
      OLD = EIG                                                         MTX01910
      DO 40 I = 1, N                                                    MTX01920
         S = 0.0D0                                                      MTX01930
         DO 30 J = 1, N                                                 MTX01940
            S = S + A(I,J) * V(J)                                       MTX01950
   30    CONTINUE                                                       MTX01960
         Y(I) = S                                                       MTX01970
   40 CONTINUE                                                          MTX01980
      EIG = 0.0D0                                                       MTX01990
      DO 50 I = 1, N                                                    MTX02000
         IF (ABS(Y(I)) .GT. EIG) EIG = ABS(Y(I))                        MTX02010
   50 CONTINUE                                                          MTX02020
      DO 60 I = 1, N                                                    MTX02030
         V(I) = Y(I) / EIG                                              MTX02040
   60 CONTINUE                                                          MTX02050
      IF (ABS(EIG - OLD) .GT. 1.0D-12 .AND. IT .LT. 500) GO TO 20       MTX02060
      END                                                               MTX02070
C                                                                       MTX02080
      SUBROUTINE TRACE                                                  MTX02090
C     THE WORK ARRAYS SEEN THROUGH COMMON AND AN EQUIVALENCE            MTX02100
      DOUBLE PRECISION C(6,6), W(6,6), D(36)                            MTX02110
      INTEGER N                                                         MTX02120
      COMMON /WORK/ C, W                                                MTX02130
      COMMON /SIZES/ N                                                  MTX02140
      EQUIVALENCE (C(1,1), D(1))                                        MTX02150
      DOUBLE PRECISION S                                                MTX02160
      INTEGER I                                                         MTX02170
      S = 0.0D0                                                         MTX02180
      DO 10 I = 1, N                                                    MTX02190
         S = S + D((I - 1) * 6 + I)                                     MTX02200
   10 CONTINUE                                                          MTX02210
      WRITE (6, 100) S                                                  MTX02220
  100 FORMAT (1X, 'TRACE OF THE LAST PRODUCT ', F12.6)                  MTX02230
      END                                                               MTX02240
