! DO loops in free-form Fortran 90 written the way old codes write them:
! element-wise kernels, a shifted reference, sums and extremes, a
! conditional body, two-deep nests (plain, masked and transposed) and a
! matrix product. The vectoriser meets them in the Fortran 90 direction.
program loops90
  implicit none
  integer, parameter :: n = 10, m = 4
  real :: a(n), b(n), c(n), p(n, m), q(n, m), r(m, n)
  real :: x(m, m), y(m, m), z(m, m), s, big
  integer :: i, j, k, npos
  do i = 1, n
    a(i) = real(mod(3*i, 7)) - 2.0
    b(i) = real(i) * 0.5
  end do
  do i = 1, n
    c(i) = a(i) * b(i) + 1.0
  end do
  write (6, '(1x, a, 10f7.2)') 'ELEM', c
  do i = 2, n
    c(i) = b(i - 1) - a(i)
  end do
  write (6, '(1x, a, 10f7.2)') 'SHIFT', c
  s = 0.0
  big = a(1)
  npos = 0
  do i = 1, n
    s = s + a(i) * b(i)
    big = max(big, a(i))
    if (a(i) > 0.0) npos = npos + 1
  end do
  write (6, '(1x, a, 2f9.3, i4)') 'RED', s, big, npos
  do i = 1, n
    if (a(i) < 0.0) then
      c(i) = -a(i)
    else
      c(i) = a(i) + b(i)
    end if
  end do
  write (6, '(1x, a, 10f7.2)') 'MASK', c
  do j = 1, m
    do i = 1, n
      p(i, j) = a(i) + real(10 * j)
      q(i, j) = 0.0
    end do
  end do
  do j = 1, m
    do i = 1, n
      q(i, j) = p(i, j) * 2.0 - b(i)
    end do
  end do
  write (6, '(1x, a, 2f9.2)') 'NEST', sum(q), q(n, m)
  do j = 1, m
    do i = 1, n
      if (p(i, j) > 12.0) q(i, j) = -p(i, j)
    end do
  end do
  write (6, '(1x, a, 2f9.2)') 'MNEST', sum(q), q(3, 1)
  do j = 1, m
    do i = 1, n
      r(j, i) = q(i, j)
    end do
  end do
  write (6, '(1x, a, 2f9.2)') 'TRANS', r(1, n), r(m, 1)
  do j = 1, m
    do i = 1, m
      x(i, j) = real(i + j)
      y(i, j) = real(i - j)
      z(i, j) = 0.0
    end do
  end do
  do j = 1, m
    do k = 1, m
      do i = 1, m
        z(i, j) = z(i, j) + x(i, k) * y(k, j)
      end do
    end do
  end do
  write (6, '(1x, a, 4f9.2)') 'PROD', z(1, :)
end program loops90
