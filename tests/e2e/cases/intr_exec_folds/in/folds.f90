program folds
  CHARACTER*4 C
  character(len=4) :: a(0:9, 2:5)
  integer n
  C = 'AB' // ''
  PRINT *, 'A'(2:1), C
  n = len(a)
  print *, n
end program folds
