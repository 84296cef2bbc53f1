! Character arrays in array syntax: shifts, PACK, UNPACK, MERGE, sections
! and substrings, and character sections in input/output lists.
program scalchar
  implicit none
  character(len=3) :: c(6), d(6), e(6), f(2,3), g(2,3)
  character(len=5) :: w(4)
  character(len=8) :: fm(2)
  logical :: m(6)
  integer :: i, n
  c = (/ 'ab ', 'cd ', 'ef ', 'gh ', 'ij ', 'kl ' /)
  m = (/ .true., .false., .true., .true., .false., .true. /)
  d = cshift(c, 2)
  print '(6A4)', d
  d = cshift(c, -1)
  print '(6A4)', d
  e = eoshift(c, -2, 'zz ')
  print '(6A4)', e
  e = eoshift(c, 1)
  print '(6A4)', e, '|'
  n = count(m)
  print '(6A4)', pack(c, m)
  d = 'x'
  d(1:n) = pack(c, m)
  print '(6A4)', d
  e = unpack(c(1:6), m, d)
  print '(6A4)', e
  d = merge(c, e, m)
  print '(6A4)', d
  f = reshape(c, (/ 2, 3 /))
  g = cshift(f, 1, dim=2)
  print '(6A4)', g
  g = eoshift(f, shift=1, boundary='-- ', dim=1)
  print '(6A4)', g
  w = 'abcde'
  w(2:3)(2:4) = c(1:2)(1:2) // '*'
  print '(4A6)', w
  fm(1) = '(3A4,'
  fm(2) = '1X,I3)'
  print fm, c(1:5:2), 7
  print '(A)', c(6:1:-2)
  write (*, '(2A5)') (w(i)(1:4), i = 1, 4)
  do i = 1, 6
    print *, i, c(i), d(i), e(i)
  end do
end program scalchar
