      program s
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy DUMP=AP
      real a(4), b(4)
      real a1
      integer j1
      do j1 = 1, 4
         a1 = 1.0
         b(j1) = a1 + 2.0
      end do
      write (6, *) b
      stop 
      end program s
