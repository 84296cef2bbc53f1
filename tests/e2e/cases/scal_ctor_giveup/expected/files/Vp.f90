! Constructors whose size cannot be told stay as written: an implied DO
! to a variable bound inside an expression, an implied DO of step 0.
      subroutine q2(v, w, n)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real :: v(4), w(4)
      integer :: i, n
      v = w + (/(w(i),i=1,n)/)
      v = (/(1.0,i=1,4,0)/)
      return 
      end subroutine q2
