program sconst
  type point
    real x, y
  end type point
  type(point), parameter :: q = point(1.5, 2.5)
  type(point), parameter :: r = point(1.0)
  print *, q%x, r%y
end program sconst
