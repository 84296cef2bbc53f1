C     NMLIST: NAMELIST OUTPUT WRITTEN TO A SCRATCH FILE AND READ BACK
C     INTO OTHER VARIABLES, THEN PRINTED WITH FORMATS.
      PROGRAM NMLIST
      INTEGER N, M
      REAL A(3), B(3)
      CHARACTER*6 WORD, WORD2
      LOGICAL FLAG, FLAG2
      NAMELIST /OUT/ N, A, WORD, FLAG
      NAMELIST /IN/ M, B, WORD2, FLAG2
      N = 42
      A(1) = 1.25
      A(2) = -3.5
      A(3) = 100.0
      WORD = 'HELLO'
      FLAG = .TRUE.
      OPEN (UNIT = 9, STATUS = 'SCRATCH', FORM = 'FORMATTED')
      WRITE (9, NML = OUT)
      REWIND 9
      CALL RELBL(9)
      REWIND 9
      READ (9, NML = IN)
      CLOSE (9)
      WRITE (6, 100) M, B, WORD2, FLAG2
  100 FORMAT (' M', I4, ' B', 3F8.2, ' WORD ', A6, ' FLAG ', L1)
      END
C     COPIES THE NAMELIST RECORDS WITH THE GROUP AND NAMES OF THE
C     SECOND GROUP.
      SUBROUTINE RELBL(LU)
      INTEGER LU, I, NL, K
      CHARACTER*80 LINE(20)
      NL = 0
      DO 10 I = 1, 20
         READ (LU, '(A)', END = 20) LINE(I)
         NL = I
   10 CONTINUE
   20 REWIND LU
      DO 40 I = 1, NL
         K = INDEX(LINE(I), '&OUT')
         IF (K .GT. 0) LINE(I)(K:K+3) = '&IN '
         CALL SWAP(LINE(I), 'N=', 'M=')
         CALL SWAP(LINE(I), 'A=', 'B=')
         CALL SWAP(LINE(I), 'WORD=', 'WORD2=')
         CALL SWAP(LINE(I), 'FLAG=', 'FLAG2=')
         WRITE (LU, '(A)') LINE(I)
   40 CONTINUE
      END
      SUBROUTINE SWAP(LINE, OLD, NEW)
      CHARACTER*(*) LINE, OLD, NEW
      CHARACTER*80 REST
      INTEGER K
      K = INDEX(LINE, OLD)
      IF (K .EQ. 0) RETURN
      IF (K .GT. 1) THEN
         IF (LINE(K-1:K-1) .NE. ' ' .AND. LINE(K-1:K-1) .NE. ',') RETURN
      END IF
      REST = LINE(K+LEN(OLD):)
      LINE(K:) = NEW // REST
      END
