      subroutine scale(a, n, f)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      implicit none
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      integer, intent(in) :: n
      real, intent(in) :: f
      real, intent(inout) :: a(n)
!-----------------------------------------------
      if (n > 0) then
         where (a > 0.0) 
            a = a*f
         elsewhere
            a = 0.0
         end where
      endif
      return 
      end subroutine scale
