C     DATA statements giving values to an array of records and to a
C     single record.
      PROGRAM VRDATA
      STRUCTURE /ITEM/
        INTEGER CODE
        REAL PRICE
        CHARACTER*4 TAG
      END STRUCTURE
      RECORD /ITEM/ LIST(3), ONE
      DATA LIST(1).CODE, LIST(1).PRICE, LIST(1).TAG /11, 1.25, 'AAAA'/
      DATA LIST(2).CODE, LIST(2).PRICE, LIST(2).TAG /22, 2.5, 'BBBB'/
      DATA LIST(3).CODE, LIST(3).PRICE, LIST(3).TAG /33, 3.75, 'CCCC'/
      DATA ONE.CODE, ONE.PRICE, ONE.TAG /99, 9.5, 'ZZZZ'/
      INTEGER I
      REAL TOTAL
      TOTAL = ONE.PRICE
      DO 10 I = 1, 3
         WRITE (6, 100) LIST(I).CODE, LIST(I).PRICE, LIST(I).TAG
         TOTAL = TOTAL + LIST(I).PRICE
   10 CONTINUE
      WRITE (6, 100) ONE.CODE, TOTAL, ONE.TAG
  100 FORMAT (1X, I4, F8.3, 1X, A4)
      END
