! DATA statements whose objects are array sections.
program scaldata
  implicit none
  integer :: a(10), b(3,4), i
  real :: r(6)
  character(len=2) :: c(5)
  data a(1:5) /5*1/, a(6:10:2) /3*7/, a(7:9:2) /2*9/
  data b(2,:) /4*3/
  data b(1,1:4) /1,2,3,4/, b(3,:) /4*5/
  data r(2:6) /5*2.5/, r(1) /0.5/
  data c(1:5:2) /'ab', 'cd', 'ef'/, c(2:4:2) /2*'zz'/
  print *, a
  do i = 1, 3
    print *, b(i,:)
  end do
  print *, r
  print *, c
end program scaldata
