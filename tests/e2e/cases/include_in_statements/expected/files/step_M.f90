      MODULE step_M
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      END MODULE step_M
