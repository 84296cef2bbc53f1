      program folds
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      character*4 :: c
      character*4 :: a(0:9,2:5)
      integer :: n
      c = 'AB'
      write (6, *) c
      n = len(a(0,2))
      write (6, *) n
      stop 
      end program folds
