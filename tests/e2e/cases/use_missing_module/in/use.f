      subroutine s
      use nosuchmod
      x = 1
      end
