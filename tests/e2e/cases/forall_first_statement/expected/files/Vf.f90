      program f
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: i, k, a(4), b(4,3)
      forall(i=1:4) a(i) = i*i
      forall(i=1:4,k=1:3:2,a(i) .gt. k) b(i,k) = a(i) - k
      forall(i=4:1:-1) 
         a(i) = 0
         b(i,2) = a(i)
      end forall
      write (6, *) a, b(:,2)
      stop 
      end program f
