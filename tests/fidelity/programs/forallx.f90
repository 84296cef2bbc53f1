! FORALL statements and constructs: index triplets with strides, masks,
! two indices, a construct holding several assignments, and a right side
! that reads the array being assigned (every element is read before any
! is written). Prints what each computes.
program forallx
  implicit none
  integer :: i, j
  integer :: a(8), b(8), c(4, 5)
  real :: x(6), y(6)

  a = 0
  forall (i = 1:8) a(i) = i * i
  print *, 'squares', a

  b = -1
  forall (i = 1:8:3) b(i) = a(i) + 1
  print *, 'stride', b

  forall (i = 2:7, mod(a(i), 2) == 0) b(i) = a(i) / 2
  print *, 'mask', b

  forall (i = 1:4, j = 1:5)
    c(i, j) = 10 * i + j
  end forall
  print *, 'two indices', c

  forall (i = 1:4, j = 1:5, j > i)
    c(i, j) = -c(i, j)
  end forall
  print *, 'upper negated', c

  do i = 1, 6
    x(i) = real(i) / 4.0
  end do
  forall (i = 1:6)
    y(i) = x(i) * 2.0
    x(i) = y(i) + 1.0
  end forall
  print *, 'construct', x, y

  forall (i = 2:8) a(i) = a(i - 1) + a(i)
  print *, 'reads first', a

  forall (i = 8:1:-2) b(i) = i
  print *, 'downward', b
end program forallx
