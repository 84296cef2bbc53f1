module m
integer, parameter :: k = 3
real :: x
end module m
