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
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      integer :: i
!-----------------------------------------------
      do i = 1, n
         if (a(i) > 0.0) then
            a(i) = a(i)*f
         else
            a(i) = 0.0
         endif
      end do
      return 
      end subroutine scale
