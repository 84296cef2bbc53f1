! READ without control list whose format is an array element or a
! character section: READ F(1), X and READ F(2:3), X, Y read as PRINT
! F(1), X writes.
program scalrdfmt
  implicit none
  character(len=8) :: f(3)
  character(len=4) :: g(2)
  integer :: x, y, z, k
  f(1) = '(I5)'
  f(2) = '(2I5'
  f(3) = ')'
  g(1) = '(I3,'
  g(2) = 'I4)'
  open (10, file='scalrdfmt.dat', status='replace')
  write (10, '(I5)') 42
  write (10, '(2I5)') 7, 9
  write (10, '(I3,I4)') 11, 1234
  write (10, '(I5)') 5
  close (10)
  open (5, file='scalrdfmt.dat', status='old')
  read f(1), x
  print f(1), x
  read f(2:3), y, z
  print *, y, z
  read g, x, y
  print g(1:2), x, y
  k = 1
  read f(k), z
  print f(k:k), z
  close (5)
end program scalrdfmt
