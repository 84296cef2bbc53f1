! Fortran 90 output never calls the byte copier the scalariser would make
! of TRANSFER: with the vectoriser off, the units that call TRANSFER keep
! their array syntax as written; the last unit is still scalarised.
      subroutine bits(r, k, v, w)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: r, v(4)
      integer :: k, w(4)
      k = transfer(r,k)
      w = transfer(v,w)
      write (6, *) transfer(r,0), v
      return 
      end subroutine bits
      subroutine masked(v, w)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(4)
      integer :: w(4)
      where (v .gt. 0.0) 
         w = transfer(v,w)
      end where
      return 
      end subroutine masked
      subroutine passed(v)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(4)
      call sub(transfer(v,(/0/)))
      return 
      end subroutine passed
      subroutine twice(v)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(4)
      integer j1
      do j1 = 1, 4
         v(j1) = 2.0*v(j1)
      end do
      return 
      end subroutine twice
