      SUBROUTINE S(K)
      WRITE (6, 10) K
   10 FORMAT(I5)
      WRITE (6, 20) K
   20 FORMAT(I5,2X,I3)
      END
