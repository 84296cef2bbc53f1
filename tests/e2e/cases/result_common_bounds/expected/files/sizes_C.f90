      MODULE sizes_C
      USE zolt_kind_param, ONLY:  DOUBLE
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      INTEGER :: L
      REAL(DOUBLE) :: D
      COMMON /SIZES/ D, L
      END MODULE sizes_C
