! Shifts of an ALLOCATABLE and of a POINTER array need a temporary whose
! extent is known only at run time: no temporary of declared extent 1 is
! made, the statements stay as written.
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
      stop 
      end program t
