      program srk
  implicit none
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer, parameter :: dp = selected_real_kind(12,200)
      double precision :: x
      x = 1.0D0/3.0D0
      write (6, *) x
      stop 
      end program srk
