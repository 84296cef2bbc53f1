      PROGRAM P
!ZD$LUNROLL(65)
      DO I = 1, 2
      END DO
      END
