program alloc
  real, allocatable :: a(:)
  allocate (a(10, 10))
  a = 0.0
  deallocate (a)
end program alloc
