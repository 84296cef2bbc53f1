! Array syntax where a scalar is wanted: reductions passed to a routine
! and reductions in the parameters of DO loops and in a FORALL mask.
program scalcall
  real a(4), b, r(2), x, total, c(4)
  integer i, k, n, iv(3)
  do i = 1, 4
    a(i) = i * 1.5
  end do
  r(1) = 0.75
  r(2) = 1.0
  iv(1) = 2
  iv(2) = 5
  iv(3) = 1
  b = 2.0
  call show(sum(a), b)
  call show(maxval(a) + 1.0, minval(a))
  call showi(sum(iv), 7)
  n = 0
  do x = 0.25, sum(r)
    n = n + 1
  end do
  print *, 'real loop', n
  n = 0
  do x = 0.0, sum(r) - 0.25
    n = n + 1
  end do
  print *, 'real end', n, x
  total = 0.0
  do k = 1, 4
    total = total + a(k)
  end do
  print *, 'size loop', total
  do k = 2, maxval(iv)
    print *, 'max loop', k
  end do
  do k = 1, sum(iv) - 6
    print *, 'sum loop', k + 4
  end do
  c = 0.0
  forall (k = 1:4, any(a > 5.0)) c(k) = a(k) + 1.0
  print *, 'masked', c
  forall (k = 1:4, all(a > 5.0)) c(k) = 0.0
  print *, 'unmasked', c
end program
subroutine show(x, y)
  real x, y
  print *, 'show', x, y
end subroutine
subroutine showi(i, j)
  integer i, j
  print *, 'showi', i, j
end subroutine
