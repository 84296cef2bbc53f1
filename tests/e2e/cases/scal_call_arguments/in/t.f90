! CALL arguments: a reduction goes into a new REAL variable assigned before
! the call, also as the value of a keyword argument; an array section
! stays as written (message T); an argument without array syntax is kept.
module m
contains
  subroutine t(x, y)
    real x, y
    print *, x, y
  end subroutine
end module
program p
  use m
  real a(5), b
  integer n
  n = 3
  a = 1.5
  b = 2.0
  call s(sum(a), b)
  call s(a(1:n), b)
  call t(y=maxval(a) * 2.0, x=b)
end program
