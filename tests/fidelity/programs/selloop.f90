! SELECT CASE inside a loop: a constant assigned before the loop must not
! reach the CASE branches, which the loop's back edge enters too (-O3).
program selloop
  implicit none
  integer :: i, total
  total = 0
  do i = -2, 12
    if (i <= 0) then
      total = total + 100
    else if (i < 4) then
      total = total + i
    else
      total = total + 1000
    end if
  end do
  print *, 'integer cases', total
  total = 0
  do i = -2, 12
    select case (i)
    case (:0)
      total = total + 100
    case default
      total = total + 1000
    end select
  end do
  print *, 'integer cases', total
  total = 0
  do i = -2, 12
    select case (i)
    case (:0)
      total = total + 100
    case (3)
      total = total + 1000
    end select
  end do
  print *, 'integer cases', total
end program selloop
