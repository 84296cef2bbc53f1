program defaults
  integer :: k
  k = 2
  select case (k)
  case (1)
    print *, 'one'
  case default
    print *, 'other'
  case default
    print *, 'again'
  end select
end program defaults
