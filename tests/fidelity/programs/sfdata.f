C     DATA statements after a statement function, COMPLEX named
C     constants, CHARACTER DATA and many FORMAT statements with quoted
C     strings and Hollerith, an empty edit list: the unit must be
C     translated, not copied.
      PROGRAM SFDATA
      COMPLEX CP, CQ
      PARAMETER (CP = (1.5, -2.5), CQ = (0.25, 4.0))
      CHARACTER*12 NAMES(3)
      CHARACTER*4 TAG
      INTEGER I
      REAL X, F
      F(X) = 2.0*X + 1.0
      DATA NAMES(1) / 'FIRST NAME' /
      DATA NAMES(2), NAMES(3) / 'SECOND', 'THIRD ONE' /
      DATA TAG / 'TAG1' /
      DO 10 I = 1, 3
         WRITE (6, 1000) I, NAMES(I), F(REAL(I))
   10 CONTINUE
      WRITE (6, 1001) CP, CQ, CP*CQ
      WRITE (6, 1002) TAG
      WRITE (6, 1003)
      WRITE (6, 1004) F(0.5)
      WRITE (6, 1005)
      STOP
 1000 FORMAT (1X, 'ROW', I3, 2X, A12, ' VALUE ', F8.3)
 1001 FORMAT (1X, 'COMPLEX ', 6F8.3)
 1002 FORMAT (1H , 4HTAG=, A4, 3X, 'END OF LINE')
 1003 FORMAT (1H , 34HFORTRAN COMPILER VALIDATION SYSTEM,
     1  3X, 'CONTINUED FORMAT')
 1004 FORMAT (1X, 'LAST', F8.3)
 1005 FORMAT ()
      END
