! Reductions, function references and re-indexed calls in array
! statements: whole-array and DIM forms, masks, a DIM known only at run
! time, results written straight into the left side, TRANSPOSE and SPREAD,
! reductions in IF and SELECT CASE expressions.
program scalreduce
  real a(3,3), b(3), c(3), v(6), w(3,4), t(4,3), s, p, x, y
  integer i, j, k, n, iv(5)
  logical m(3,3), l1, l2, l3
  character(8) text
  real f
  external f
  do i = 1, 3
    do j = 1, 3
      a(i,j) = real(i*10 + j) * (-1.0)**(i+j)
    end do
  end do
  do i = 1, 6
    v(i) = real(i) - 3.5
  end do
  do i = 1, 5
    iv(i) = mod(i*7, 5) * (-1)**i
  end do
  m = a > 0.0
  c = 1.0
  n = 4
  s = sum(v(1:n))
  p = product(v)
  l1 = any(v > 0.0)
  l2 = all(m)
  l3 = any(m)
  print '(2f10.3,3l3)', s, p, l1, l2, l3
  x = maxval(v)
  y = minval(v, dim=1)
  k = maxval(iv)
  print '(2f8.2,i4)', x, y, k
  x = maxval(a, mask=m)
  y = minval(a, mask=a < -100.0)
  n = count(m)
  print '(2e12.4,i4)', x, y, n
  text = '1 2'
  read (text, *) i, j
  do k = i, j
    b = sum(a, dim=k)
    print '(3f8.2)', b
    b = 2.0 * sum(a, dim=k)
    print '(3f8.2)', b
    b = maxval(a, k)
    print '(3f8.2)', b
  end do
  b = sum(a, dim=2) + c
  print '(3f8.2)', b
  b = sum(a, dim=1) + b
  print '(3f8.2)', b
  b = minval(a, dim=2, mask=m)
  print '(3e12.4)', b
  c = count(m, dim=1)
  print '(3f8.2)', c
  b = product(a, dim=1, mask=m) - 1.0
  print '(3f8.2)', b
  x = 2.0
  v(1:6) = v(1:6) * f(x)
  print '(6f8.2)', v
  do i = 1, 3
    do j = 1, 4
      w(i,j) = real(10*i + j)
    end do
  end do
  t = transpose(w)
  print '(12f6.1)', t
  t = 2.0 * transpose(w + 1.0)
  print '(12f6.1)', t
  w = spread(c, 2, 4)
  print '(12f6.1)', w
  c = spread(x, 1, 3)
  print '(3f8.2)', c
  if (any(m)) then
    print *, 'some'
  end if
  if (all(v > 100.0)) print *, 'all'
  select case (count(m))
  case (5)
    print *, 'five'
  case default
    print *, 'other'
  end select
end program scalreduce

real function f(x)
  real x
  print *, 'f called'
  f = x + 1.0
end function f
