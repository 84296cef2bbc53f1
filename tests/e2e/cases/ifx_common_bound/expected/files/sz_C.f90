      MODULE sz_C
      USE zolt_kind_param, ONLY:  DOUBLE
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      INTEGER :: N
      COMMON /SZ/ N
      END MODULE sz_C
