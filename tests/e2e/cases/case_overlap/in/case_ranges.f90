program cases
  integer :: k
  k = 4
  select case (k)
  case (3)
    print *, 'three'
  case (1:5)
    print *, 'one to five'
  end select
end program cases
