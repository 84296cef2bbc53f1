      MODULE abc_C
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      REAL :: X, Y
      COMMON /ABC/ X, Y
      END MODULE abc_C
