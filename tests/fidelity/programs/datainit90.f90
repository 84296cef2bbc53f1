! Values given in type declarations stay static across calls.
program datini90
  implicit none
  integer :: k
  do k = 1, 3
     call tick
     call scale(k)
  end do
end program datini90

! A counter initialised in its declaration keeps its value between calls.
subroutine tick
  implicit none
  integer, parameter :: step = 2
  integer :: ncalls = 0
  real :: total = 0.5
  ncalls = ncalls + step
  total = total * 2.0
  print *, 'tick', ncalls, total
end subroutine tick

subroutine scale(k)
  implicit none
  integer, intent(in) :: k
  real :: w(3) = (/ 1.0, -2.0, 3.0 /)
  integer :: hits(4) = 0
  character(len=5) :: tag = 'ab'
  hits(k) = hits(k) + k
  w = w * 2.0
  tag(k:k) = '*'
  print *, 'scale', w, hits, tag
end subroutine scale
