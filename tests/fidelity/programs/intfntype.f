C     Internal and module functions whose result type is given by a type
C     statement in their body, not in the heading.
      MODULE MTRIM
      CONTAINS
      FUNCTION MLEN(S)
        CHARACTER(LEN=*), INTENT(IN) :: S
        INTEGER :: MLEN
        MLEN = LEN_TRIM(S)
      END FUNCTION MLEN
      END MODULE MTRIM
      PROGRAM INTFNT
      USE MTRIM
      INTEGER R
      CALL OUTER(R)
      WRITE (6, '(2I4)') R, MLEN('abc  ')
      END
      SUBROUTINE OUTER(R)
      INTEGER R
      R = LENSTR('ab ') + 10 * NTWICE(4)
      CONTAINS
      FUNCTION LENSTR(S)
        CHARACTER(LEN=*), INTENT(IN) :: S
        INTEGER :: LENSTR
        LENSTR = LEN_TRIM(S)
      END FUNCTION LENSTR
      FUNCTION NTWICE(K)
        INTEGER K
        INTEGER NTWICE
        NTWICE = 2 * K
      END FUNCTION NTWICE
      END SUBROUTINE OUTER
