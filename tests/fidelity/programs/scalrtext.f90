! Extents known only at run time where Fortran 77 output needs them:
! FORALL nests whose split needs a work array of N elements, a triangular
! bound, and a format given as a section F(1:N) of unknown length.
program scalrtext
  implicit none
  real :: a(10), b(6,6)
  integer :: i, j, n, m
  character(len=6) :: fm(4)
  n = 10
  m = 6
  a = (/ (real(i), i = 1, 10) /)
  forall (i = 2:n) a(i) = a(i-1) + 0.5
  print '(10F6.2)', a
  b = 1.0
  forall (i = 1:m, j = 1:m, i /= j) b(i,j) = real(i*j)
  forall (i = 1:m) b(i,i) = 0.0
  forall (i = 2:m, j = 1:m) b(i,j) = b(i-1,j) + b(i,j)
  print '(6F7.1)', b
  forall (i = 1:m:2, b(i,1) > 3.0) b(i,:) = -b(i,:)
  print '(6F7.1)', b
  fm(1) = '(3F8.'
  fm(2) = '3, '
  fm(3) = 'I4)'
  n = 3
  print fm(1:n), a(1:3), n
  n = 2
  fm(2) = '3)'
  write (*, fm(1:n)) a(8:10)
end program scalrtext
