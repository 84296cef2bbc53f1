! KIND of a constant in a named constant's declaration: the kinds it gives
! hold for the declarations and literals that use them; a complex kind is
! its real part's.
program k
  integer, parameter :: dp = kind(1.0d0), sp = kind(1.0), cx = kind((1.0d0, 0.0d0))
  real(dp) :: x
  real(kind=dp) :: y
  real(sp) :: s
  complex(cx) :: z
  x = 1.0_dp / 3.0_dp
  y = x
  s = 1.0_sp / 3.0_sp
  z = x
  write (6, '(2f20.16, f12.8, 2f20.16)') x, y, s, z
end program k
