program ap
  integer :: n
  integer, allocatable, pointer :: p(:)
  n = 3
  print *, n
end program ap
