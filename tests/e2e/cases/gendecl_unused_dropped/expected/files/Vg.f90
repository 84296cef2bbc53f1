! Generated variables: none declared when every loop came back as array
! syntax, the index of a loop kept is declared, a counter only stored is gone.
      subroutine allback(a, b, n)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: n
      real :: a(n), b(n)
      if (n .gt. 0) then
         a = 2.0*b
         where (b .gt. 0.0) 
            a = -a
         end where
      endif
      return 
      end subroutine allback
      subroutine kept(b)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: b(4,3)
      integer j1
      b = 1.0
      write (6, *) (b(j1,2),j1=1,4)
      return 
      end subroutine kept
      subroutine counter(v)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(5)
      integer :: k
      real r1(5)
      r1 = v(5:1:(-1))
      v = r1
      return 
      end subroutine counter
