      subroutine scale(a, n, f)
      integer n, i
      real a(n), f
      do 10 i = 1, n
         if (a(i) .gt. 0.0) then
            a(i) = a(i) * f
         else
            a(i) = 0.0
         end if
   10 continue
      end
