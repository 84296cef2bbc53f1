module m
  type point
    real x
  end type other
end module m
