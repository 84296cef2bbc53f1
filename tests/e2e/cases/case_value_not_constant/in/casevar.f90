program casevar
  integer :: k, n
  n = 2
  k = 2
  select case (k)
  case (n)
    print *, 'n'
  case (3:)
    print *, 'three or more'
  end select
end program casevar
