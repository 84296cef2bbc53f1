program f
  integer :: i, k, a(4), b(4, 3)
  forall (i = 1:4)
    a(i) = i * i
  end forall
  forall (i = 1:4, k = 1:3:2, a(i) > k) b(i, k) = a(i) - k
  forall (i = 4:1:-1)
    a(i) = 0
    b(i, 2) = a(i)
  end forall
  print *, a, b(:, 2)
end program f
