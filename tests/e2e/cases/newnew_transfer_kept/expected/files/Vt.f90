! With the vectoriser off, Fortran 90 output keeps loops: TRANSFER becomes
! a call of the byte copier, written after the last unit, like any other
! array syntax of a unit.
      subroutine bits(r, k, v, w)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: r, v(4)
      integer :: k, w(4)
      integer j2
      call transfer_f90(r, k, 4)
      call transfer_f90(v, w, 16)
      call transfer_f90(r, j2, 4)
      write (6, *) j2, v
      return 
      end subroutine bits
      subroutine masked(v, w)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(4)
      integer :: w(4)
      integer j2(4)
      integer j1
      call transfer_f90(v, j2, 16)
      do j1 = 1, 4
         if (v(j1) .gt. 0.0) w(j1) = j2(j1)
      end do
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
      SUBROUTINE TRANSFER_F90(SOURCE, DEST, NBYTES)
!     Copies NBYTES bytes of SOURCE into DEST.
      INTEGER NBYTES, I
      CHARACTER*1 SOURCE(*), DEST(*)
      DO 10 I = 1, NBYTES
         DEST(I) = SOURCE(I)
   10 CONTINUE
      END
