! Sums of scalarised array syntax back as one statement each; the zero
! stays where the loop keeps its guard or may be skipped.
program r
  real :: v(8), w(8), s, d, x
  integer :: n, i
  logical :: skip
  read (5, *) n
  v = 1.0
  w = 2.0
  s = sum(v(1:n))
  d = dot_product(v(1:n), w(1:n))
  x = maxval(v(1:n))
  print *, s, d, x
  s = 0.0
  do i = 1, n
    s = s + v(i)
    w(i) = v(i) * 3.0
  end do
  print *, s, w
  skip = n > 2
  s = 0.0
  if (.not. skip) then
    do i = 1, 8
      s = s + v(i)
    end do
  end if
  print *, s
  s = 0.0
  do i = 1, n
    s = s + v(i)
  end do
  print *, s, i
  do while (sum(v(1:2)) < 10.0)
    v(1:2) = v(1:2) + 1.0
  end do
  print *, v
end program r
