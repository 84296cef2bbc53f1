! PACK and UNPACK in array statements: into the left side, with VECTOR
! (another array and the left side itself), with a .TRUE. mask, from a
! rank-2 array, inside larger expressions, UNPACK keeping the left side
! where the mask is false and with a scalar FIELD.
program scalpack
  integer v(6), z(6), p(6), u(6), c(2, 3), e(2, 3), n, k
  logical m(6), mc(2, 3)
  real r(4), q(4)
  v = (/ 1, 5, 2, 7, 3, 9 /)
  z = (/ 10, 20, 30, 40, 50, 60 /)
  p = 0
  n = count(v > 2)
  p(1:n) = pack(v, v > 2)
  print *, n, p
  p = pack(v, v > 2, vector = z)
  print *, p
  p = z
  p = pack(v, mod(v, 2) == 1, p)
  print *, p
  p = pack(v, .true.)
  print *, p
  p = 0
  p(2:5) = pack(v(6:1:-1), v(6:1:-1) /= 5, z(1:4)) * 2
  print *, p
  k = sum(pack(v, v < 6))
  print *, k
  do k = 1, 3
    c(1, k) = k
    c(2, k) = -k
  end do
  p = 0
  p(1:3) = pack(c, c > 0)
  print *, p
  m = v > 4
  u = -1
  u = unpack(z, m, u)
  print *, u
  u = unpack(z(6:1:-1), .not. m, 0) + 1
  print *, u
  mc = c > 1
  e = unpack(v(2:6), mc, c)
  print *, e
  r = (/ 1.5, -2.5, 3.5, -4.5 /)
  q = 0.0
  q = unpack(pack(r, r > 0.0), r > 0.0, q)
  print *, q
end program scalpack
