subroutine s1
  integer, parameter :: n = max(2)
  print *, n
end subroutine s1
subroutine s2
  integer, parameter :: n = max(2, 3.0)
  print *, n
end subroutine s2
subroutine s3
  integer, parameter :: n = max(a=2, 3)
  print *, n
end subroutine s3
      subroutine s4
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer, parameter :: n = max(2,a2 = 3)
      write (6, *) n
      return 
      end subroutine s4
      subroutine s5
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      integer :: a(10,20)
      integer, parameter :: n = size(a)
      integer, parameter :: m = size(a,2)
      write (6, *) n, m, a(1,1)
      return 
      end subroutine s5
