! Array syntax in input/output lists and control lists: sections printed
! through implied DOs, formats given as character sections, internal
! files that are sections, units and records computed by reductions.
program scalioctl
  implicit none
  integer :: a(10), n, i, k(3), u(2)
  character(len=20) :: fm(2)
  character(len=6) :: buf(4)
  character(len=4) :: fs(3)
  n = 10
  do i = 1, 10
    a(i) = i * 3
  end do
  k = (/ 1, 2, 3 /)
  u = (/ 3, 3 /)
  fm(1) = '(5I4)'
  fm(2) = '(10I3)'
  print *, a(2:n:2)
  write (*, fm(1)) a(1:5)
  write (*, fmt=fm(k(2))) a
  print fm(1), a(1:9:2)
  write (*, '(3I4)') a(k(1:3))
  print '(A)', fm(1:2)
  fs(1) = '(2I'
  fs(2) = '5)  '
  write (*, fs(1:2)) a(9:10)
  buf = '......'
  write (buf(2:3), '(I6)') 42, 43
  print '(4A7)', buf
  read (buf(2:3), '(I6)') i, n
  print *, i, n
  write (unit=sum(u)*2, fmt='(I3)') size(a(2:8:3))
end program scalioctl
