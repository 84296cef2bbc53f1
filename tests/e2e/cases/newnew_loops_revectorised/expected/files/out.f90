      program t
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(30), w(30), c(30), q(12,5), s3(3), s
      integer :: i, j, n
      real r1(29)
      n = 30
      do i = 1, n
         v(i) = real(i) - 10.0
      end do
      w = v + 1.0
      r1 = w(:29)*2.0
      w(2:30) = r1
      s3 = 0.5
      s3 = s3 + w(:3)
      s = 0.0
      if (n .gt. 0) then
         s = s + sum(w(:n))
         where (v(:n) .gt. 0.0) 
            c(:n) = v(:n)
         elsewhere
            c(:n) = -v(:n)
         end where
      endif
      q = 1.5
      write (6, *) s, w(30), s3, c(5), c(25), q(12,5)
      stop 
      end program t
