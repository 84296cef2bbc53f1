C     A substring of an array element passed to a CHARACTER array dummy
C     (character sequence association): the interface declares the
C     dummy assumed size, so that the call stays legal.
      PROGRAM SEQ
      CHARACTER*10 C(8)
      INTEGER V, I
      DO 5 I = 1, 8
         C(I) = 'ABCDEFGHIJ'
    5 CONTINUE
      CALL SN(C(2)(2:9), V)
      PRINT *, V
      END
      SUBROUTINE SN(D, V)
      CHARACTER D(6)*8
      INTEGER V
      V = ICHAR(D(1)(1:1))
      END
