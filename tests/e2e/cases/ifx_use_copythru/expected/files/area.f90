      SUBROUTINE AREA(W, H, A)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,XOFF=F
      REAL W, H, A
      A = W*H
      END
      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,XOFF=F
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE area_I
      REAL S
      CALL AREA(2.0, 3.0, S)
      PRINT *, S
      END
