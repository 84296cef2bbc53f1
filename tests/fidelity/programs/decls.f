C     Declarations of every kind: typed lengths, lower bounds, named
C     constants, DATA, SAVE, EXTERNAL, character lengths and IMPLICIT.
      PROGRAM DECLS
      IMPLICIT DOUBLE PRECISION (D)
      IMPLICIT LOGICAL (L)
      INTEGER*2 I2
      INTEGER*4 I4
      INTEGER*8 I8
      REAL*4 R4
      REAL*8 R8
      DOUBLE PRECISION DP
      COMPLEX C8
      COMPLEX*16 C16
      DOUBLE COMPLEX CD
      LOGICAL*4 L4
      LOGICAL*1 L1
      CHARACTER*8 NAME
      CHARACTER*3 TAGS(2)
      CHARACTER*(*) GREET
      PARAMETER (GREET = 'HELLO')
      INTEGER NMAX
      PARAMETER (NMAX = 5)
      REAL PI
      PARAMETER (PI = 3.14159)
      INTEGER IV(0:NMAX), IM(-1:1, 2:3)
      REAL RV(NMAX)
      INTEGER ISUM, ICNT
      EXTERNAL ADDUP
      INTEGER ADDUP
      SAVE ICNT
      DATA ICNT /0/
      DATA NAME /'ABCDEFGH'/
      DATA TAGS /'ONE', 'TWO'/
      I2 = 7
      I4 = 100000
      I8 = I4
      I8 = I8 * I8
      R4 = 1.5
      R8 = 2.25D0
      DP = 1.0D0 / 3.0D0
      DX = DP * 3.0D0
      C8 = (1.0, 2.0)
      C16 = (0.5D0, -0.25D0)
      CD = C16 * 2
      L4 = .TRUE.
      L1 = .FALSE.
      LFLAG = I2 .GT. 5
      DO 10 I = 0, NMAX
         IV(I) = I * I
   10 CONTINUE
      DO 20 J = 2, 3
         DO 20 K = -1, 1
            IM(K, J) = K * 10 + J
   20 CONTINUE
      DO 30 I = 1, NMAX
         RV(I) = PI * I
   30 CONTINUE
      ISUM = ADDUP(IV, NMAX + 1)
      ICNT = ICNT + 1
      PRINT *, 'I2', I2, 'I4', I4, 'I8', I8
      PRINT *, 'R', NINT(R4 * 10.0), NINT(R8 * 100.0D0)
      PRINT *, 'DP', NINT(DP * 1.0D6), NINT(DX * 1.0D6)
      PRINT *, 'C', NINT(REAL(C8)), NINT(AIMAG(C8)), NINT(DBLE(CD)*4)
      PRINT *, 'L', L4, L1, LFLAG
      PRINT *, 'NAME ', NAME, ' ', TAGS(1), TAGS(2), ' ', GREET
      PRINT *, 'IV', ISUM, IV(NMAX), IM(-1, 2), IM(1, 3), ICNT
      PRINT *, 'RV', NINT(RV(NMAX) * 1000.0)
      CALL TALLY
      CALL TALLY
      CALL SHOW('WORLD', 3)
      END
      INTEGER FUNCTION ADDUP(IA, N)
      INTEGER N
      INTEGER IA(N)
      ADDUP = 0
      DO 10 I = 1, N
         ADDUP = ADDUP + IA(I)
   10 CONTINUE
      END
      SUBROUTINE TALLY
      INTEGER KOUNT
      SAVE KOUNT
      DATA KOUNT /0/
      KOUNT = KOUNT + 1
      PRINT *, 'TALLY', KOUNT
      END
      SUBROUTINE SHOW(S, N)
      CHARACTER*(*) S
      INTEGER N
      CHARACTER*10 BUF
      BUF = S(1:N) // '!'
      PRINT *, 'SHOW ', BUF, LEN(S)
      END
