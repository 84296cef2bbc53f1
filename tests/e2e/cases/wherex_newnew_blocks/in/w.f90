subroutine clip(x, n, lo)
  integer :: n
  real :: x(n), lo
  where (x < lo)
    x = lo
  elsewhere
    x = 2.0 * x
  end where
  where (x == lo) x = -x
end subroutine clip
