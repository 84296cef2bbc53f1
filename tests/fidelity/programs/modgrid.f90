! A module of sizes, a grid and its statistics, used by a program and by
! subroutines that work on the grid with DO loops the way old codes do:
! element-wise kernels, a shifted smoothing pass, reductions, a search
! for the largest value, loops over a row and a column. Bounds, kinds and
! character lengths all come from the module (in one run, from the
! module just translated; in two runs, from its module symbol file).
module grid
  integer, parameter :: nx = 12, ny = 5
  integer, parameter :: dp = kind(1.0d0), ck = kind((1.0d0, 0.0d0))
  real(dp) :: u(nx), v(nx), w(0:nx+1)
  real :: field(nx, ny)
  integer :: nmark
  logical :: marked(nx)
  character(len=8) :: label
end module grid

program modgrid
  use grid
  implicit none
  integer :: i, j, ibig
  real(dp) :: total, big
  complex(ck) :: zc
  label = 'GRID'
  do i = 1, nx
    u(i) = real(mod(7*i, 11), dp) * 0.5_dp
    v(i) = real(i, dp) - 4.0_dp
  end do
  do j = 1, ny
    do i = 1, nx
      field(i, j) = real(i - 2*j)
    end do
  end do
  call kernel
  call smooth
  call stats(total, big, ibig)
  write (6, '(1x, a, 2f12.4, i4)') label, total, big, ibig
  ! the kind from the module must hold: a third in double precision
  write (6, '(1x, f22.17)') total / 3.0_dp
  zc = total
  zc = zc / 3.0_dp
  write (6, '(1x, 2f22.17, i3)') zc, kind(zc)
  write (6, '(1x, 6f10.4)') u
  write (6, '(1x, 7f10.4)') w
  call mark(1.5)
  write (6, '(1x, a, i4, 12l2)') 'MARK', nmark, marked
  write (6, '(1x, 6f8.2)') field(:, 1), field(:, ny)
end program modgrid

subroutine kernel
  use grid, only: u, v, nx, dp
  implicit none
  integer :: i
  do i = 1, nx
    u(i) = u(i) * v(i) + 1.0_dp
  end do
end subroutine kernel

subroutine smooth
  use grid
  implicit none
  integer :: i
  w(0) = 0.0_dp
  w(nx + 1) = 0.0_dp
  do i = 1, nx
    w(i) = u(i)
  end do
  do i = 1, nx
    u(i) = 0.25_dp * w(i - 1) + 0.5_dp * w(i) + 0.25_dp * w(i + 1)
  end do
end subroutine smooth

subroutine stats(total, big, ibig)
  use grid, vals => u
  implicit none
  real(dp), intent(out) :: total, big
  integer, intent(out) :: ibig
  integer :: i
  total = 0.0_dp
  do i = 1, nx
    total = total + vals(i) * vals(i)
  end do
  big = vals(1)
  ibig = 1
  do i = 2, nx
    if (vals(i) > big) then
      big = vals(i)
      ibig = i
    end if
  end do
end subroutine stats

subroutine mark(cut)
  use grid
  implicit none
  real, intent(in) :: cut
  integer :: i, j
  nmark = 0
  do i = 1, nx
    marked(i) = u(i) > cut
    if (marked(i)) nmark = nmark + 1
  end do
  do j = 1, ny
    field(1, j) = -field(1, j)
    field(nx, j) = field(nx - 1, j) + real(j)
  end do
  do i = 1, nx
    field(i, ny) = abs(field(i, ny)) * 0.5
  end do
end subroutine mark
