program folds
  CHARACTER*4 C
  character(len=4) :: a(0:9, 2:5)
  integer n
      c = 'AB'
      print *, c
      n = len(a(0,2))
      print *, n
end program folds
