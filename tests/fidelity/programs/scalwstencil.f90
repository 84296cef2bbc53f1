! WHERE constructs whose masks compare shifted copies of arrays: CSHIFT and
! EOSHIFT by 1 and -1 along one dimension turned into index offsets, the
! first and last elements along that dimension under IFs of their own, on
! rank 1, 2 and 3, with and without BOUNDARY, on logical masks, after an
! assignment to the mask's operand in the same block, and followed by a
! conformable assignment.
program scalwstencil
  real a(6), b(6), m(6), c(3, 4), e(3, 4), q(3, 4)
  real f(2, 3, 2), g(2, 3, 2), h(2, 3, 2), p(2, 3, 2)
  logical l(6)
  integer i, j, k
  do i = 1, 6
    b(i) = i * i
    m(i) = mod(i * 7, 5)
    a(i) = -1.0
    l(i) = mod(i, 3) == 0
  end do
  where (cshift(m, 1, 1) > 2.0) a = b
  print *, a
  where (m + eoshift(m, -1, 9.0, 1) > 5.0) a = b * 2.0
  print *, a
  where (cshift(m, -1, 1) < eoshift(m, 1, dim = 1))
    a = -b
  end where
  print *, a
  where (eoshift(l, 1, dim = 1) .or. cshift(l, -1, 1)) a = 0.5
  print *, a
  do j = 1, 4
    do i = 1, 3
      e(i, j) = mod(10 * i + 3 * j, 7)
      c(i, j) = 0.0
      q(i, j) = -1.0
    end do
  end do
  where (e + cshift(e, 1, 2) + cshift(e, -1, 2) > 9.0) c = 1.0
  print *, c
  where (eoshift(e, -1, 4.0, 1) >= e)
    q = 2.0 * b(2)
  end where
  print *, c, q
  m = b - 20.0
  where (eoshift(m, 1, 0.0, 1) > 0.0) a = 7.0
  c = 0.0
  print *, a
  do k = 1, 2
    do j = 1, 3
      do i = 1, 2
        f(i, j, k) = mod(100 * i + 10 * j + k, 9)
        g(i, j, k) = 0.0
        p(i, j, k) = i - j * k
      end do
    end do
  end do
  where (f + eoshift(f, 1, -1.0, 2) - cshift(f, -1, 2) > 3.0) g = p * 2.0
  h = g + 1.0
  print *, g
  print *, h
  print *, c
end program scalwstencil
