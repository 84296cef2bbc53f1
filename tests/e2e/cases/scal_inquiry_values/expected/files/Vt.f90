      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real :: b(0:9), c(2:4,-1:5)
      integer :: k, n
      integer j3, j6, j7, j8, j9, j10, j4(1), j5(1), j11(2)
      real r1(3)
      integer j1
      do j1 = 1, 10
         b(j1-1) = 1.0
      end do
      n = 4
      j3 = 10
      j4(1) = 9
      j5(1) = 0
      write (6, *) j3, (j4(j1),j1=1,1), (j5(j1),j1=1,1)
      j6 = 0
      j7 = max(n,0)
      j8 = 1
      write (6, *) j6, j7, j8
      do k = 1, 2
         if (k .eq. 1) then
            j9 = 3
         else if (k .eq. 2) then
            j9 = 7
         endif
         if (k .eq. 1) then
            j10 = 4
         else if (k .eq. 2) then
            j10 = 5
         endif
         j11(1) = 3
         j11(2) = max(n,0)
         write (6, *) j9, j10, (j11(j1),j1=1,2)
      end do
      do j1 = 1, 3
         if (b(j1) .gt. 0.0) then
            r1(j1) = b(j1)
         else
            r1(j1) = -b(j1)
         endif
      end do
      write (6, *) (r1(j1),j1=1,3), (k,j1=1,2)
      stop 
      end program t
