      subroutine s
      use ../../etc/x
      use sub/x
      x = 1
      end
