      MODULE blk_C
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      REAL :: Y
      COMMON /BLK/ Y
      END MODULE blk_C
