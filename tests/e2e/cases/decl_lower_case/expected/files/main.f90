      program main
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -rl
      implicit none
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      real :: x
!-----------------------------------------------
!     one variable
      x = 1.5
      write (6, *) x
      stop 
      end program main
