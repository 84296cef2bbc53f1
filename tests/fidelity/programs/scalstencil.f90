! Shift stencils in array assignments: CSHIFT and EOSHIFT by 1 and -1 along
! one dimension turned into index offsets with the boundary elements on
! their own, on rank 1, 2 and 3, after an assignment to the operand in the
! same block, and with the left side among the operands.
program scalstencil
  real a(6), b(6), c(3, 4), e(3, 4), f(2, 3, 2), g(2, 3, 2)
  integer i, j, k
  do i = 1, 6
    b(i) = i * i
  end do
  a = b + cshift(b, 1, 1)
  print *, a
  a = b + eoshift(b, -1, 0.5, 1)
  print *, a
  a = cshift(b, 1, 1) - cshift(b, -1, 1)
  print *, a
  a = 2.0 * eoshift(b, 1, dim = 1) + b
  print *, a
  do j = 1, 4
    do i = 1, 3
      e(i, j) = 10 * i + j
    end do
  end do
  c = e + cshift(e, 1, 2) + cshift(e, -1, 2)
  print *, c
  c = e - eoshift(e, -1, 0.0, 1)
  print *, c
  b = a * 2
  a = b + cshift(b, -1, 1)
  print *, a
  b = b + cshift(b, 1, 1)
  print *, b
  do k = 1, 2
    do j = 1, 3
      do i = 1, 2
        f(i, j, k) = 100 * i + 10 * j + k
      end do
    end do
  end do
  g = f + eoshift(f, 1, -1.0, 2) + cshift(f, -1, 2)
  print *, g
  a = 1.0
  b = a + cshift(a, 1, 1) * 2.0
  print *, b
end program scalstencil
