      program f
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: i, k, a(4), b(4,3)
      integer j1
      do i = 1, 4
         a(i) = i*i
      end do
      do k = 1, 3, 2
         where (a .gt. k) 
            b(:,k) = a - k
         end where
      end do
      a(4:1:(-1)) = 0
      b(4:1:(-1),2) = a(4:1:(-1))
      write (6, *) a, (b(j1,2),j1=1,4)
      stop 
      end program f
