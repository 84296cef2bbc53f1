subroutine pick(k, *, *)
  integer :: k
  if (k == 1) return 1
  if (k == 2) return 2
  return
end subroutine pick
subroutine other(k)
  integer :: k
  k = k + 1
  return 1
end subroutine other
