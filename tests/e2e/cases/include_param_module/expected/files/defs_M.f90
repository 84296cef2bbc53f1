      MODULE defs_M
!...Created by Tervane Research oldnew         4.4F  hh:mm:ss  mm/dd/yy  
      INTEGER, PARAMETER :: N = 5
      REAL, PARAMETER :: SCALE = 2.5
      END MODULE defs_M
