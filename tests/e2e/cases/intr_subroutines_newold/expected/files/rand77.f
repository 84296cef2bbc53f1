      program rand
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      real x, b(10)
      double precision a(10,4)
      integer s(8), c, r
      character*10 t
      integer j1, j2, j3, j8, j13, j18, j20, j22, j23, j4(7), j5(7), j6(
     .7), j7(7), j9(7), j10(7), j11(7), j12(7), j14(7), j15(7), j16(7), 
     .j17(7), j19(8)
      character a1*8, a2*5
      j1 = 8
      j2 = 1
      j3 = 1
      call random_seed_put_f90(s, j1, j2, j3)
      j8 = 0
      call random_number_f90(x, j4, j5, j6, j7, j8)
      j13 = 2
      j22 = 5
      j9(1) = j22
      j10(1) = 1
      j11(1) = 2
      j12(1) = 10
      j9(2) = 1
      j10(2) = 3
      j11(2) = 1
      j12(2) = 4
      call drandom_number_f90(a, j9, j10, j11, j12, j13)
      j18 = 1
      j23 = 10
      j14(1) = j23
      j15(1) = 1
      j16(1) = 1
      call random_number_f90(b, j14, j15, j16, j17, j18)
      call date_and_time(a1, t, a2, j19)
      call system_clock(c, r, j20)
      write (6, *) x, a(1,3), b(1), t, c, r
      stop 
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
