      PROGRAM P
!ZD$LUNROLL(65)
      DO 10 I = 1, 2
   10 CONTINUE
      END
