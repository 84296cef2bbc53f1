      MODULE acc_C
      USE zolt_kind_param, ONLY:  DOUBLE
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      REAL(DOUBLE) :: X
      COMMON /ACC/ X
      END MODULE acc_C
