! INTERFACE blocks in free-form Fortran 90: a function with a RESULT
! variable, a subroutine with INTENT dummies, and a block in a
! subroutine for the procedure passed to it.
program ifblknew
  implicit none
  interface
    function twice(x) result(y)
      real, intent(in) :: x
      real :: y
    end function twice
    subroutine bump(n, by)
      integer, intent(inout) :: n
      integer, intent(in) :: by
    end subroutine bump
  end interface
  integer :: k
  real :: r
  k = 3
  call bump(k, 4)
  r = twice(2.5)
  print *, 'k', k, 'r', r
  call apply(twice, 1.5)
end program ifblknew

function twice(x) result(y)
  real, intent(in) :: x
  real :: y
  y = 2.0 * x
end function twice

subroutine bump(n, by)
  integer, intent(inout) :: n
  integer, intent(in) :: by
  n = n + by
end subroutine bump

subroutine apply(f, x)
  interface
    function f(a) result(b)
      real, intent(in) :: a
      real :: b
    end function f
  end interface
  real, intent(in) :: x
  print *, 'applied', f(x), f(f(x))
end subroutine apply
