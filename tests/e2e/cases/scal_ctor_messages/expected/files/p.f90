      program p
      real v(2)
      v = (/ 1, 2.0 /)
      print *, v
      end
      subroutine r(b, x)
      real b(3), x(6)
      integer i
      x = (/ ((b(i), i = 1, 3), i = 1, 2) /)
      end


      subroutine s(x)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      implicit none
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      real, intent(inout) :: x(4)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      integer :: i
      integer, dimension(4) :: j2
!-----------------------------------------------
      j2(1) = 1
      j2(2) = 2
      j2(3) = 3
      j2(4) = 4
      x(1) = 1.0 + j2(1)
      x(2) = 1.0 + j2(2)
      x(3) = 1.0 + j2(3)
      x(4) = 1.0 + j2(4)
      return 
      end subroutine s
