! A module procedure with an internal function of its own, used by a
! program that needs temporaries of its own too: the module declares none
! of its procedures' temporaries at its own level.
module acc
  implicit none
  integer, parameter :: n = 3
  type stat
    real :: lo, hi
  end type stat
contains
  subroutine span(v, s)
    real, intent(in) :: v(n)
    type(stat), intent(out) :: s
    s%lo = pick(1)
    s%hi = pick(2)
  contains
    real function pick(k)
      integer, intent(in) :: k
      if (k == 1) then
        pick = minval(v)
      else
        pick = maxval(v)
      end if
    end function pick
  end subroutine span
end module acc

program modinner
  use acc
  implicit none
  real :: x(n)
  type(stat) :: s
  x = (/ 3.0, -1.0, 2.5 /)
  call span(x, s)
  write (6, '(3f8.2)') s%lo, s%hi, minval(x) + maxval(x)
end program modinner
