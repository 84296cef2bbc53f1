! Sums of scalarised array syntax back as one statement each; the zero
! stays where the loop keeps its guard or may be skipped.
      program r
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: v(8), w(8), s, d, x
      integer :: n, i
      logical :: skip
      real r1, r2, r3, r4
      read (5, *) n
      v = 1.0
      w = 2.0
      r1 = sum(v(:n))
      s = r1
      r2 = dot_product(v(:n),w(:n))
      d = r2
      r3 = -huge(r3)
      if (n .gt. 0) then
         r3 = max(r3,maxval(v(:n)))
      endif
      x = r3
      write (6, *) s, d, x
      s = 0.0
      if (n .gt. 0) then
         s = s + sum(v(:n))
         w(:n) = v(:n)*3.0
      endif
      write (6, *) s, w
      skip = n .gt. 2
      s = 0.0
      if (.not.skip) then
         s = sum(v)
      endif
      write (6, *) s
      s = 0.0
      i = 1
      if (n .gt. 0) then
         s = sum(v(:n))
         i = n + 1
      endif
      write (6, *) s, i
    1 continue
      r4 = sum(v(:2))
      if (.not.r4.lt.10.0) go to 2
      v(:2) = v(:2) + 1.0
      go to 1
    2 continue
      write (6, *) v
      stop 
      end program r
