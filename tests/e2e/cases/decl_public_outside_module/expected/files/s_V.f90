subroutine s
real, public :: x
x = 1.0
end subroutine s
