! A defined operator applied to whole arrays written with bare colons becomes
! a call of the specific with the arrays themselves; sections keep their
! subscripts.
      module ops
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      interface operator (.total.)
      end interface 
      contains
      real function tot1 (a)
      real, intent(in) :: a(:)
      tot1 = sum(a)
      end function tot1
      real function tot2 (a)
      real, intent(in) :: a(:,:)
      tot2 = sum(a)
      end function tot2
      end module ops
      program opx
  use ops
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(4), w(2,3), s, t
      real r1
      v = 1.5
      w = 2.0
      r1 = tot1(v)
      s = r1
      t = tot2(w) + tot1(w(1,:)) + tot1(v(:3))
      write (6, '(2F8.2)') s, t
      stop 
      end program opx
