! FORALL statements and constructs turned into loops: a right side that
! reads the array being assigned (every element read before any is
! written), masks, two indices, strides, a construct of several
! assignments, a mask the body assigns, nested FORALL constructs, and a
! target subscripted by its own array. Prints what each computes.
program scalforall
  implicit none
  integer :: i, j
  integer :: k(6), p(6)
  real :: a(10), b(10), c(4, 5), x(6), y(6)

  do i = 1, 10
    a(i) = real(i)
  end do
  forall (i = 2:10) a(i) = a(i - 1)
  print '(a, 10f6.1)', 'shift', a

  b = 0.0
  a(3) = -1.0
  forall (i = 1:10, a(i) > 0.0) b(i) = a(i)
  print '(a, 10f6.1)', 'mask', b

  forall (i = 1:10:3) b(i) = b(11 - i) + 0.5
  print '(a, 10f6.1)', 'stride', b

  forall (i = 1:4, j = 1:5)
    c(i, j) = 10 * i + j
  end forall
  forall (i = 1:4, j = 1:5, j > i)
    c(i, j) = -c(j - 1, i)
  end forall
  print '(a, 20f6.1)', 'two indices', c

  do i = 1, 6
    x(i) = real(i) / 4.0
  end do
  forall (i = 2:6)
    y(i) = x(i - 1) * 2.0
    x(i) = y(i) + x(i - 1)
  end forall
  print '(a, 6f7.3)', 'construct', x

  forall (i = 1:5, x(i) < 3.0)
    x(i) = x(i + 1) + 10.0
  end forall
  print '(a, 6f7.3)', 'mask assigned', x

  forall (i = 1:4)
    forall (j = 1:5)
      c(i, j) = c(i, 6 - j) + 0.25
    end forall
  end forall
  print '(a, 20f6.2)', 'nested', c

  do i = 1, 6
    k(i) = mod(i * 5, 7)
  end do
  p = k
  forall (i = 1:6) k(k(i)) = p(i) * 10
  print '(a, 6i5)', 'own subscripts', k

  forall (i = 8:1:-2) a(i) = a(i + 1) + a(i - 1)
  print '(a, 10f6.1)', 'downward', a
end program scalforall
