! WHERE statements and constructs: a one-line WHERE, a block with
! ELSEWHERE, a block without ELSEWHERE, masks on sections and on a
! two-dimensional array, and a WHERE inside a DO loop. Prints what each
! computes.
program wherex
  implicit none
  integer :: i, k
  real :: a(8), b(8), m(3, 4)
  integer :: n(6)

  do i = 1, 8
    a(i) = real(i) - 4.5
  end do
  b = 0.0
  where (a > 0.0) b = sqrt(a)
  print *, 'one line', b

  where (a < 0.0)
    b = -a
  elsewhere
    b = a * 10.0
  end where
  print *, 'block', b

  where (b > 20.0)
    a = 0.0
    b = 1.0
  end where
  print *, 'no else', a, b

  n = (/ 3, -1, 4, -1, 5, -9 /)
  where (n(2:5) < 0) n(1:4) = 0
  print *, 'sections', n

  do i = 1, 3
    do k = 1, 4
      m(i, k) = real(i * k) - 5.0
    end do
  end do
  where (m >= 0.0)
    m = m + 100.0
  elsewhere
    m = 0.0
  end where
  print *, 'two dims', m

  do k = 1, 3
    where (n > k) n = n - 1
  end do
  print *, 'in loop', n
end program wherex
