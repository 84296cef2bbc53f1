! A small Fortran 90 solver the way such codes combine array syntax: a
! plate relaxed by Jacobi sweeps on sections, fixed edges set by FORALL,
! a WHERE that clamps, the change measured by MAXVAL and its place by
! MAXLOC, a row profile from SUM with DIM, a weighted mean from
! DOT_PRODUCT, a PACK of the hot cells and a MATMUL check. Translated to
! Fortran 77 every statement becomes loops and must print the same.
program scalheat
  implicit none
  integer, parameter :: n = 8
  real :: t(n, n), old(n, n), prof(n), wts(n), hot(n*n), g(n, n), h(n)
  real :: change, mean
  integer :: i, it, where2(2), nhot
  t = 0.0
  forall (i = 1:n) t(i, 1) = 100.0
  forall (i = 1:n) t(i, n) = real(10 * i)
  t(1, 2:n-1) = 50.0
  it = 0
  do
    it = it + 1
    old = t
    t(2:n-1, 2:n-1) = 0.25 * (old(1:n-2, 2:n-1) + old(3:n, 2:n-1) &
                            + old(2:n-1, 1:n-2) + old(2:n-1, 3:n))
    where (t > 90.0) t = 90.0
    change = maxval(abs(t - old))
    if (change < 0.5 .or. it >= 40) exit
  end do
  where2 = maxloc(abs(t - old))
  write (6, '(1x, a, i4, f10.4, 2i3)') 'SWEEPS', it, change, where2
  prof = sum(t, dim=2) / real(n)
  write (6, '(1x, a, 8f8.3)') 'PROFILE', prof
  wts = (/ (real(i), i = 1, n) /)
  mean = dot_product(wts, prof) / sum(wts)
  write (6, '(1x, a, f10.4)') 'MEAN', mean
  nhot = count(t > 60.0)
  hot(1:nhot) = pack(t, t > 60.0)
  write (6, '(1x, a, i4, 2f9.3)') 'HOT', nhot, minval(hot(1:nhot)), sum(hot(1:nhot))
  ! whole numbers keep the products exact whatever the order of the sums
  g = transpose(real(nint(t)))
  h = matmul(g, wts) - 2.0 * matmul(wts, real(nint(t)))
  write (6, '(1x, a, 3f10.1)') 'MATMUL', sum(h), h(1), h(n)
  forall (i = 1:n, t(i, i) < 70.0) t(i, i) = -t(i, i)
  write (6, '(1x, a, 8f8.2)') 'DIAG', (t(i, i), i = 1, n)
  write (6, '(1x, a, 3f9.3)') 'CSHIFT', sum(cshift(prof, 1) - prof), &
        sum(eoshift(prof, -2)), product(prof(1:2))
end program scalheat
