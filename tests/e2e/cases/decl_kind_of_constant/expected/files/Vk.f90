! KIND of a constant in a named constant's declaration: the kinds it gives
! hold for the declarations and literals that use them; a complex kind is
! its real part's.
      program k
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer, parameter :: dp = kind(1.0D0), sp = kind(1.0), cx = kind((1.0D0,&
         0.0D0))
      double precision :: x
      double precision :: y
      real :: s
      double complex :: z
      integer kind_f90
      x = 1.0D0/3.0D0
      y = x
      s = 1.0/3.0
      z = x
      write (6, '(2F20.16, F12.8, 2F20.16)') x, y, s, z
      stop 
      end program k
