program rand
  real x, b(10)
  double precision a(10, 4)
  integer s(8), c, r
  character(len=10) t
  call random_seed(put=s(1:8))
  call random_number(x)
  call random_number(a(1:10:2, 3))
  call random_number(harvest=b)
  call date_and_time(time=t)
  call system_clock(count_rate=r, count=c)
  print *, x, a(1,3), b(1), t, c, r
end program rand
      subroutine clock(x, s, t, c, r)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      real :: x
      integer :: s(8), c, r, n
      character*10 :: t
      integer j25, j26, j27, j28, j30, j21(7), j22(7), j23(7), j24(7), j
     .29(8)
      character a3*8, a4*5
      j25 = 0
      call random_number_f90(x, j21, j22, j23, j24, j25)
      j26 = 8
      j27 = 1
      j28 = 1
      call random_seed_get_f90(s, j26, j27, j28)
      call random_seed_size_f90(n)
      call date_and_time(a3, t, a4, j29)
      call system_clock(c, r, j30)
      end subroutine clock
