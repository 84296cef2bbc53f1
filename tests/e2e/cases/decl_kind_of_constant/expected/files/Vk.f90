! KIND of a constant in a named constant's declaration: the kinds it gives
! hold for the declarations and literals that use them.
      program k
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer, parameter :: dp = kind(1.0D0), sp = kind(1.0)
      double precision :: x
      double precision :: y
      real :: s
      integer kind_f90
      x = 1.0D0/3.0D0
      y = x
      s = 1.0/3.0
      write (6, '(2F20.16, F12.8)') x, y, s
      stop 
      end program k
