! CALL arguments: a reduction goes into a new REAL variable assigned before
! the call, also as the value of a keyword argument; an array section
! stays as written (message T); an argument without array syntax is kept.
      module m
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      contains
      subroutine t(x, y)
      real :: x, y
      write (6, *) x, y
      end subroutine t
      end module m
      program p
  use m
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real :: a(5), b
      integer :: n
      real r1, r2, r3, r4
      integer j1
      n = 3
      do j1 = 1, 5
         a(j1) = 1.5
      end do
      b = 2.0
      r2 = 0
      do j1 = 1, 5
         r2 = r2 + a(j1)
      end do
      r1 = r2
      call s(r1, b)
      call s(a(1:n), b)
      r4 = a(1)
      do j1 = 1, 5
         r4 = max(r4,a(j1))
      end do
      r3 = r4*2.0
      call t(y = r3, x = b)
      stop 
      end program p
