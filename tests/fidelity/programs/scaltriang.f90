! Nested FORALL constructs whose inner bounds name the outer index (a
! triangular nest): a split takes the extent of its temporary from the
! target's declaration, constant or not.
program scaltriang
  implicit none
  real :: a(6,6), b(6,6)
  integer :: i, j, n
  n = 6
  a = 1.0
  b = 2.0
  forall (i = 1:n)
    forall (j = i:n) a(i,j) = real(i + 10*j)
  end forall
  print '(6F6.1)', a
  forall (i = 2:n)
    forall (j = 1:i-1) a(i,j) = a(j,i) + a(i-1,j)
  end forall
  print '(6F6.1)', a
  forall (i = 1:4)
    forall (j = i:4) b(j,i) = b(i,j) * 2.0 + b(j+1,i)
  end forall
  print '(6F6.1)', b
end program scaltriang
