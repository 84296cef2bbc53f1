! An array-valued function in a CALL beside an array-syntax argument, in
! WHERE masks and assignments, and beside a FORALL: each such statement
! keeps its array syntax, the others are made into loops.
function twice(a, n) result(r)
  integer n
  real a(n)
  real r(n)
  r = 2.0 * a
end function twice
subroutine show2(a, b)
  real a(4), b(2)
  print '(6f7.2)', a, b
end subroutine show2
program reswhere
  interface
    function twice(a, n) result(r)
      integer n
      real a(n)
      real r(n)
    end function twice
  end interface
  real x(4), y(4)
  integer i
  do i = 1, 4
    x(i) = i
  end do
  call show2(twice(x, 4), x(1:2) + 1.0)
  y = 1.0
  where (twice(x, 4) > 3.0) y = twice(x, 4)
  print '(4f7.2)', y
  where (x > 2.0)
    y = twice(y, 4)
  elsewhere
    y = -twice(x, 4)
  end where
  print '(4f7.2)', y
  forall (i = 1:4) y(i) = x(i) + 1.0
  print '(4f7.2)', y + twice(x, 4)
end program reswhere
