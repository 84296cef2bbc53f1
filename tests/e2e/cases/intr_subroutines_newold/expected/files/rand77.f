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
      real x
      integer s(8), c, r, n
      character*10 t
      integer j5, j6, j7, j8, j10, j1(7), j2(7), j3(7), j4(7), j9(8)
      character a1*8, a2*5
      j5 = 0
      call random_number_f90(x, j1, j2, j3, j4, j5)
      j6 = 8
      j7 = 1
      j8 = 1
      call random_seed_get_f90(s, j6, j7, j8)
      call random_seed_size_f90(n)
      call date_and_time(a1, t, a2, j9)
      call system_clock(c, r, j10)
      return 
      end subroutine clock
