      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: a(12,5)
      integer :: i, j
      a = 1.0
      do j = 1, 5
         do i = 1, 12
            a(i,j) = a(i,j)*2.0
         end do
      end do
      write (6, *) a(3,4)
      stop 
      end program t
