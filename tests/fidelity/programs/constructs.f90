! Constructs of Fortran 90: SELECT CASE on integers, characters and
! logicals, DO WHILE, named DO loops left by CYCLE and EXIT, and arrays
! allocated at run time. Prints what each computes.
program constructs
  implicit none
  integer :: i, j, k, n, total, istat
  character(len=1) :: c
  logical :: flag
  real, allocatable :: a(:), b(:,:)
  integer, allocatable :: counts(:)

  total = 0
  do i = -2, 12
    select case (i)
    case (:0)
      total = total + 100
    case (1:3, 5)
      total = total + i
    case (4)
      total = total - 7
    case (10:)
      total = total + 2*i
    case default
      total = total + 1000
    end select
  end do
  print *, 'integer cases', total

  n = 0
  do i = 1, 5
    c = achar(iachar('a') + i - 1)
    select case (c)
    case ('a', 'e')
      n = n + 10
    case ('b':'d')
      n = n + 1
    case default
      n = n + 100
    end select
  end do
  print *, 'character cases', n

  k = 0
  do i = 1, 4
    flag = mod(i, 2) == 0
    select case (flag)
    case (.true.)
      k = k + i
    case (.false.)
      k = k - 1
    end select
  end do
  print *, 'logical cases', k

  n = 1
  k = 0
  do while (n < 1000)
    n = n * 3
    k = k + 1
  end do
  print *, 'while', n, k

  total = 0
  outer: do i = 1, 10
    if (mod(i, 3) == 0) cycle outer
    inner: do j = 1, 10
      if (j > i) cycle outer
      if (i * j > 40) exit outer
      total = total + i * j
    end do inner
  end do outer
  print *, 'named loops', total, i

  n = 6
  allocate (a(n), b(n, 2), stat=istat)
  print *, 'allocate status', istat
  do i = 1, n
    a(i) = real(i) / 2.0
    b(i, 1) = a(i) * 2.0
    b(i, 2) = a(i) + 1.0
  end do
  print *, 'sums', sum(a), sum(b(:, 1)), sum(b(:, 2))
  deallocate (a, b)
  print *, 'allocated after', allocated(a), allocated(b)

  allocate (counts(0:3))
  counts = 0
  do i = 1, 20
    j = mod(i * 7, 4)
    counts(j) = counts(j) + 1
  end do
  print *, 'counts', counts
  deallocate (counts)
end program constructs
