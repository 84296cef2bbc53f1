      subroutine clip(x, n, lo)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: n
      real :: x(n), lo
      if (n .gt. 0) then
         where (x .lt. lo) 
            x = lo
         elsewhere
            x = 2.0*x
         end where
         where (x .eq. lo) 
            x = -x
         end where
      endif
      return 
      end subroutine clip
