      SUBROUTINE S(K)
      INTEGER K
      REAL R(2)
      R(1) = 1.5
      NAMELIST /OUT/ K, R
      WRITE (*, OUT)
      END
