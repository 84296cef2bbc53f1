      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real :: r, x
      integer :: a(10), k(10), i
      integer j3, j4, j2(10)
      integer j1
      r = 1.5
      do j1 = 1, 10
         a(j1) = 7
      end do
      call transfer_f90(r, x, 4)
      call transfer_f90(a, j2, 40)
      do j1 = 1, 10
         k(j1) = j2(j1) + 1
      end do
      write (6, *) x, k
      call transfer_f90(r, j3, 4)
      call transfer_f90(x, j4, 4)
      i = j3 + j4
      write (6, *) i
      stop 
      end program t
      SUBROUTINE TRANSFER_F90(SOURCE, DEST, NBYTES)
!     Copies NBYTES bytes of SOURCE into DEST.
      INTEGER NBYTES, I
      CHARACTER*1 SOURCE(*), DEST(*)
      DO 10 I = 1, NBYTES
         DEST(I) = SOURCE(I)
   10 CONTINUE
      END
