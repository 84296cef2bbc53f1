! MATMUL whose result goes to a POINTER associated with an operand stays
! as written; into a TARGET that no operand shares it is formed in place.
program scalmmptr
  real, target :: a(2,2)
  real b(2,2)
  real, target :: v(2)
  real, pointer :: p(:,:), q(:)
  integer i, j
  do i = 1, 2
    do j = 1, 2
      a(i,j) = real(i + 2*j)
      b(i,j) = real(3*i - j)
    end do
    v(i) = real(i)
  end do
  p => a
  p = matmul(a, b)
  print '(4f9.3)', a
  q => v
  q = matmul(a, v)
  print '(2f9.3)', v
  b = matmul(a, b + 1.0)
  print '(4f9.3)', b
  a = matmul(b, b)
  print '(4f9.3)', a
end program scalmmptr
