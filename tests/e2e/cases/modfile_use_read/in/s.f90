subroutine s
use m
x = k
end
