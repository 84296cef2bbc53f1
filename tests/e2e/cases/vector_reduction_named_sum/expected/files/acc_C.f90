      MODULE acc_C
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      REAL :: SUM
      COMMON /ACC/ SUM
      END MODULE acc_C
