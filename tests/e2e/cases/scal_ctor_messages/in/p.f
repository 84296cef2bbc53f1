      program p
      real v(2)
      v = (/ 1, 2.0 /)
      print *, v
      end
      subroutine r(b, x)
      real b(3), x(6)
      integer i
      x = (/ ((b(i), i = 1, 3), i = 1, 2) /)
      end
      subroutine s(x)
      real x(4)
      integer i
      x = (/ (1.0, i = 1, 4) /) + (/ 1, 2, 3, 4 /)
      end
