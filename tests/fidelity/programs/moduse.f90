! A module translated first in the run, then a program and a subroutine
! that read it back: plain, renamedd and ONLY uses.
module shapes
  integer, parameter :: nside = 4
  real, parameter :: scale = 2.5
  character(len=6) :: tag
  real :: edges(nside)
  integer :: ncount
  double precision :: total
end module shapes

program moduse
  use shapes
  integer :: i
  tag = 'square'
  ncount = 0
  total = 0.0d0
  do i = 1, nside
    edges(i) = i * scale
    ncount = ncount + 1
    total = total + edges(i)
  end do
  call show
  call renamed
  print *, tag, ncount, total, edges(1) * edges(nside)
end program moduse

subroutine show
  use shapes, only: e => edges, nside
  integer :: j
  print *, (e(j), j = 1, nside)
end subroutine show

subroutine renamed
  use shapes, n => ncount, s => scale
  print *, n, s, len(tag)
end subroutine renamed
