      program cm
C-----------------------------------------------
C   I m p l i c i t   T y p e s
C-----------------------------------------------
      implicit real ( a-h )
      implicit integer ( i-n )
      implicit real ( o-z )
C-----------------------------------------------
C   C o m m o n   B l o c k s
C-----------------------------------------------
      include 'big_c.inc'
C-----------------------------------------------
C   L o c a l   V a r i a b l e s
C-----------------------------------------------
      integer c, r, j1, s(8)
C-----------------------------------------------
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy -xi
      integer j2
      do j2 = 1, 4200
         a(j2) = 1.0
         b(j2) = 2.0
      end do
      call system_clock(c, r, j1)
      write (6, *) a(4200) + b(1)
      stop 
      end program cm
