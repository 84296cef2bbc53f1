! Shifts of an ALLOCATABLE array, a POINTER array and an assumed-shape
! dummy need a temporary whose extent is known only at run time: no
! temporary of declared extent 1 is made, the statements stay as written.
      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real, allocatable :: a(:)
      real, pointer :: p(:)
      integer :: n
      n = 6
      allocate (a(n), p(n))
      a = 1.0
      a(2:n) = a(1:n-1) + 1.0
      write (6, *) a
      p = 2.0
      p(2:n) = p(1:n-1)*2.0
      write (6, *) p
      call shift(a, n)
      write (6, *) a
      stop 
      contains
      subroutine shift(y, m)
      real :: y(:)
      integer :: m
      y(2:m) = y(1:m-1)*3.0
      end subroutine shift
      end program t
