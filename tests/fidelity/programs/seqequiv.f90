! An array of a SEQUENCE type sharing storage with an integer array: a
! loop storing a component reads, one trip later, what it stored.
program seqeq
  type pair
    sequence
    integer :: n, m
  end type pair
  type(pair) :: q(8)
  integer :: l(16), i
  equivalence (q, l)
  do i = 1, 16
    l(i) = i
  end do
  do i = 1, 7
    q(i+1)%n = l(2*i-1) + 1
  end do
  print *, l
  do i = 1, 7
    l(2*i+1) = q(i)%n * 2
  end do
  print *, l
end program seqeq
