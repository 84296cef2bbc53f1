      MODULE w_C
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      INTEGER :: L
      REAL, DIMENSION(4) :: P
      COMMON /W/ P, L
      END MODULE w_C
