! Array syntax in input/output lists, control lists and formats: sections,
! whole arrays, constructors, reductions inside implied DOs, an internal
! file given as a section and a format given as a character array section.
program scalio
  character*10 s(5)
  character*4 fmt(3)
  real x, a(6), b(3,4), c(6), d(4)
  integer k, m, i, j
  character*24 line
  data d(1:3) / 1.0, 2.0, 3.0 /
  do i = 1, 5
    s(i) = '0000012345'
  end do
  s(2) = '77777'
  s(3) = '00042zzzzz'
  read (s(2:4), '(i5)') k
  print *, 'k', k
  read (s(2:4), '(i5)') k, m
  print *, 'k m', k, m
  fmt(1) = '(f6.'
  fmt(2) = '2)'
  fmt(3) = '?'
  x = 3.25
  write (*, fmt(1:2)) x
  write (*, fmt(1:2)) x, (a(i), i = 1, 0)
  d(4) = 4.0
  print *, 'data', d
  write (*, fmt(1:2)) x, d(2:3)
  print fmt(1:2), d(3:4)
  do i = 1, 6
    a(i) = -1.0
  end do
  line = ' 7.5 8.5 9.5'
  read (line, *) a(2:6:2)
  print *, a
  do i = 1, 6
    a(i) = i
    c(i) = 0.0
  end do
  print *, a(1:5:2)
  print *, a(6:1:-2), a
  do j = 1, 4
    do i = 1, 3
      b(i, j) = i + 10 * j
    end do
  end do
  write (*, *) (b(1:2, j), j = 1, 3)
  print *, b(2, :), a(2:3)
  print *, (/ 1.0, a(1:2), (real(i), i = 1, 2) /), i
  print *, (sum(b(:, j)), j = 1, 4)
  print *, (maxval(b(:, j)), j = 1, 4), (j, j = 1, 2)
  print *, sum(a), minval(b), 'end'
  read (s(4:5), '(f10.0)') c(2:4:2)
  print *, c
  write (s(1:3), '(i5)') (k + 100 * j, j = 1, 3)
  print *, s(1), s(2), s(3), s(4)
  write (s(2:3), '(2i3)') (j, j = 1, 4), a(1:0)
  print *, s(1), s(2), s(3), s(4)
end program
