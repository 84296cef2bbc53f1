! A function without RESULT whose own name is an array, called in a
! whole-array assignment, under a logical IF inside a loop and in a block IF.
function f3(x)
  real x
  real f3(3)
  f3(1) = x
  f3(2) = 2*x
  f3(3) = 3*x
end function f3
program resown
  interface
    function f3(x)
      real x
      real f3(3)
    end function f3
  end interface
  real y(3)
  integer k
  y = f3(1.5)
  print *, y
  do k = 1, 3
    if (k > 1) y = f3(real(k)) + y
  end do
  print *, y
  if (y(1) > 0) then
    y = f3(2.0)
  else
    y = 0
  end if
  print *, y
end program resown
