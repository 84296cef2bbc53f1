! A defined operator applied to whole arrays written with bare colons becomes
! a call of the specific with the arrays themselves; sections keep their
! subscripts.
module ops
  interface operator(.total.)
    module procedure tot1, tot2
  end interface
contains
  real function tot1(a)
    real, intent(in) :: a(:)
    tot1 = sum(a)
  end function tot1
  real function tot2(a)
    real, intent(in) :: a(:,:)
    tot2 = sum(a)
  end function tot2
end module ops
program opx
  use ops
  real :: v(4), w(2,3), s, t
  v = 1.5
  w = 2.0
  s = .total. v(:)
  t = .total. w(:,:) + .total. w(1,:) + .total. v(:3)
  write (6, '(2f8.2)') s, t
end program opx
