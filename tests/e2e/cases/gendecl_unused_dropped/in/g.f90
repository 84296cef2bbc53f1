! Generated variables: none declared when every loop came back as array
! syntax, the index of a loop kept is declared, a counter only stored is gone.
subroutine allback(a, b, n)
  integer :: n
  real :: a(n), b(n)
  a = 2.0 * b
  where (b > 0.0) a = -a
end subroutine allback
subroutine kept(b)
  real :: b(4, 3)
  b = 1.0
  print *, b(:, 2)
end subroutine kept
subroutine counter(v)
  real :: v(5)
  integer :: k
  v = (/ (v(6-k), k = 1, 5) /)
end subroutine counter
