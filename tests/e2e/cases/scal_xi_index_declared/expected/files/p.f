      program p
C-----------------------------------------------
C   I m p l i c i t   T y p e s
C-----------------------------------------------
      implicit none
C-----------------------------------------------
C   L o c a l   V a r i a b l e s
C-----------------------------------------------
      real a(4,3), b(4,3)
C-----------------------------------------------
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy -xi
      integer j1, j2
      do j2 = 1, 3
         do j1 = 1, 4
            b(j1,j2) = 2.0
         end do
      end do
      do j2 = 1, 3
         do j1 = 1, 3
            a(j1+1,j2) = b(j1,j2)*3.0 + 1.0
         end do
      end do
      do j1 = 1, 3
         a(1,j1) = 0.0
      end do
      write (6, *) a
      stop 
      end program p
