      MODULE dims_C
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      INTEGER :: N, M
      REAL :: WS
      COMMON /DIMS/ N, WS, M
      END MODULE dims_C
