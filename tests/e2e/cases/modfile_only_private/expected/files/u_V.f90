subroutine u
use m2, only: x
x = 1.0
end
