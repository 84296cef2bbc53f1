      PROGRAM P
      X = 1
      DEFINE FILE 1(10,                                                 &
   ! between
     &10,U,K)
      Y = 2 +                                                           &
! inner
     & X
      END
